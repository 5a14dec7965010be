/*
 * Chooses the week's activity for the player's horses that an outside or own trainer looks after,
 * and finds lads for the own trainer's horses. For each horse the old lad is released first, then
 * a coming race or an unfinished recovery decides the activity, and only if neither applies is one
 * drawn. Each change of lad recomputes the staff's workload at once, since the next choice reads
 * the spare capacity it leaves. PlannedActivities follows the same rules to list what could be
 * chosen, without recording anything.
 */
#include "game/chance.h"
#include "game/common_rules.h"
#include "game/game_server.h"
#include "game/horse_plan.h"

namespace {

// From here on lessons teach a computer stable nothing more.
constexpr int kFullKnowledge = 9;

struct ScoredActivity {
  Activity activity;
  double score;
};

Activity DrawVariedActivity(int knowledge) {
  constexpr Activity kChoices[] = {Activity::Lesson,      Activity::BehaviourWork,   Activity::TechniqueWork,
                                   Activity::SpeedCanter, Activity::EnduranceCanter, Activity::AccelerationCanter};
  constexpr int kLast = std::size(kChoices) - 1;
  const int choice = RandFromTo(0, kLast);
  // A lesson drawn at full knowledge is drawn again among the other five, so each of them ends up
  // with 1/6 + 1/30 = 1/5.
  return kChoices[choice == 0 && knowledge >= kFullKnowledge ? RandFromTo(1, kLast) : choice];
}

// How far ahead of its age the horse is in each schooling.
std::vector<ScoredActivity> ScoreSchooling(const HorseTable& horses, int horse) {
  const double age = horses.age[horse];
  const int knowledge = horses.knowledge[horse];
  std::vector<ScoredActivity> scores;
  // The factor brings nine levels up to about 100, in line with the other scores. At age 3,
  // knowledge 5 scores 22.2, adaptability 30 scores 18 and technique 20 scores 5; a horse behind
  // its age scores below zero.
  if (knowledge < kFullKnowledge) scores.push_back({Activity::Lesson, (knowledge - age) * 11.111});
  scores.push_back({Activity::BehaviourWork, horses.adaptability[horse] - 4 * age});
  scores.push_back({Activity::TechniqueWork, horses.technique[horse] - 5 * age});
  return scores;
}

std::vector<ScoredActivity> ScoreCanters(const HorseTable& horses, int horse) {
  return {{Activity::SpeedCanter, horses.power[horse]},
          {Activity::EnduranceCanter, horses.endurance[horse]},
          {Activity::AccelerationCanter, horses.acceleration[horse]}};
}

bool RacesSoon(const GameJoins& db, int horse) {
  const Keys entries = RaceEntriesInAgenda(db, horse);
  // A race 3 weeks away counts when its entry asks for 3 weeks of rest, but not when it asks for
  // 2. A horse without entries has no race soon.
  return std::any_of(entries.begin(), entries.end(),
                     [&](int entry) { return WeeksUntil(db, db.agenda.event[entry]) <= db.agenda.restWeeks[entry]; });
}

// A recovery, once begun, goes on until it is complete. Only the plan itself records it.
std::optional<Activity> ChooseRecovery(const GameJoins& db, int horse, int settings, bool record) {
  const auto goesOn = [&](const Field<bool>& recovering, bool needed, bool complete) {
    // Starting and stopping use different limits, so a horse does not switch back and forth. Form
    // 85 continues a recovery already begun but does not start one. With resistance 50, rest
    // starts above a strain of 45 and lasts until strain is under 2.
    const bool goes = recovering[settings] ? !complete : needed;
    if (record) recovering.Set(settings, goes);
    return goes;
  };
  const float strain = db.horses.strain[horse];
  const float form = db.horses.form[horse];
  const bool overstrained = strain > 0.9 * db.horses.resistance[horse];
  const bool outOfForm = form < 75;
  // Strain comes first, and returning here leaves the record of the form recovery as it was.
  if (goesOn(db.planning.recoveringFromStrain, overstrained, strain < 2)) return Activity::Rest;
  if (goesOn(db.planning.recoveringForm, outOfForm, form > 90)) return Activity::ReturnToForm;
  return std::nullopt;
}

// What the trainer does without a draw: he readies a horse for its race, and rests a strained or stale one.
std::optional<Activity> ChooseWithoutDraw(const GameJoins& db, int horse, int settings, bool record) {
  // A coming race takes precedence and leaves both recovery records untouched.
  if (RacesSoon(db, horse)) return Activity::ReturnToForm;
  return ChooseRecovery(db, horse, settings, record);
}

std::vector<std::pair<Activity, int>> TrainersWeights(const PlanningTable& planning, int settings) {
  return {{Activity::EnduranceCanter, planning.enduranceWeight[settings]},
          {Activity::SpeedCanter, planning.speedWeight[settings]},
          {Activity::AccelerationCanter, planning.accelerationWeight[settings]},
          {Activity::Lesson, planning.lessonWeight[settings]},
          {Activity::TechniqueWork, planning.techniqueWeight[settings]},
          {Activity::BehaviourWork, planning.behaviourWeight[settings]}};
}

// Nothing when all of the trainer's weights are zero.
std::optional<Activity> DrawWeightedActivity(const PlanningTable& planning, int settings) {
  const std::vector<std::pair<Activity, int>> weights = TrainersWeights(planning, settings);
  int64_t total = 0;
  for (const auto& [activity, weight] : weights) total += weight;
  // The sum is kept in 64 bits so that large weights cannot overflow, and is then limited to what
  // the draw accepts.
  int64_t draw = RandBelow(SaturateToInt(total));
  for (const auto& [activity, weight] : weights) {
    // With weights 20, 20, 20, 10, 15 and 15, a draw of 45 goes to 25, then 5, then -15, which
    // picks the acceleration canter. A weight of zero cannot turn the draw negative, so its
    // activity is never picked.
    draw -= weight;
    if (draw < 0) return activity;
  }
  return std::nullopt;
}

// The best trainer knows who is good at what, a middling one goes by pay, and any other by the alphabet.
Keys RankLads(GameJoins& db, Activity activity) {
  const StaffTable& staff = db.staff;
  const Keys lads = Where(db.FilterStaffByPlayer(kCareerPlayer), staff.type, StaffType::Lad);
  const float trainerGrade = staff.baseCapacity[FindStaffMember(db, StaffType::Trainer)];
  // For rest and the return to form the lads are ranked by skill whatever the trainer's grade.
  // Lessons are ranked by the skill for rest.
  if (trainerGrade == 3 || activity == Activity::Rest || activity == Activity::ReturnToForm) {
    return SortedBy(lads, SkillAt(staff, activity == Activity::Lesson ? Activity::Rest : activity),
                    SortOrder::Descending);
  }
  return trainerGrade == 2 ? SortedBy(lads, staff.salary, SortOrder::Descending) : SortedBy(lads, staff.name);
}

void AssignLad(GameServer& server, int settings, Activity activity) {
  GameJoins& db = server.Joins();
  for (const int lad : RankLads(db, activity)) {
    // A lad needs room for a whole horse, so 0.9 is not enough. If nobody has it, the horse keeps
    // the empty place that PlanWeekOf gave it.
    if (db.staff.spareCapacity[lad] < 1) continue;
    db.planning.lad.Set(settings, lad);
    return server.UpdateStaffOccupationAndMorale(MoraleEvent::None);
  }
}

void PlanWeekOf(GameServer& server, int horse) {
  GameJoins& db = server.Joins();
  const HorsePlan plan(db, horse);
  const int settings = plan.Settings();
  const TrainerType trainer = plan.Trainer();
  // Horses with any other kind of trainer keep both their activity and their lad.
  if (trainer != TrainerType::Outside && trainer != TrainerType::OwnTrainer) return;

  // The lad must count as free again, or one who was fully occupied last week would get no horse this week.
  if (db.planning.lad[settings] != 0) {
    db.planning.lad.Set(settings, 0);
    server.UpdateStaffOccupationAndMorale(MoraleEvent::None);
  }
  // Tested only after the lad is released, so a horse out of training does not hold on to one.
  if (IsOutOfTraining(plan.ThisWeek())) return;
  // Getting ready for a race keeps a lad busy like any other work in the yard.
  std::optional<Activity> activity = ChooseWithoutDraw(db, horse, settings, true);
  if (!activity) {
    activity = trainer == TrainerType::Outside ? server.ChooseActivity(horse, db.planning.outsideStyle[settings])
                                               : DrawWeightedActivity(db.planning, settings);
  }
  if (activity) plan.SetThisWeek(*activity);
  // If nothing was drawn, the week keeps its activity, and the lads are ranked as for an endurance
  // canter.
  if (trainer == TrainerType::OwnTrainer) AssignLad(server, settings, activity.value_or(Activity::EnduranceCanter));
}

}  // namespace

void GameServer::InitHorsePlanning(int horse) {
  constexpr int kUsualRation = 2;
  constexpr int kUsualOsteopath = 4;
  constexpr int kUsualVet = 8;
  constexpr int kUsualFarrier = 12;
  const PlanningTable& planning = db_.planning;
  // Old rows go first, so a second call leaves one set of weeks and not two.
  planning.Delete(Where(planning.All(), planning.horse, horse));
  for (int week = 0; week < kPlanningWeeks; ++week) {
    const int row = planning.Add();
    planning.horse.Set(row, horse);
    ResetHorseActivity(row);
  }

  // The rows must already exist, because the settings are found through the horse's plan.
  const int settings = HorsePlan(db_, horse).Settings();
  planning.trainer.Set(settings, TrainerType::Outside);
  planning.outsideStyle.Set(settings, TrainingStyle::Varied);
  planning.enduranceWeight.Set(settings, 20);
  planning.speedWeight.Set(settings, 20);
  planning.accelerationWeight.Set(settings, 20);
  planning.lessonWeight.Set(settings, 10);
  planning.techniqueWeight.Set(settings, 15);
  planning.behaviourWeight.Set(settings, 15);

  for (const Field<int>& ration : db_.horses.rations) ration.Set(horse, kUsualRation);
  db_.horses.farrier.Set(horse, kUsualFarrier);
  db_.horses.osteopath.Set(horse, kUsualOsteopath);
  db_.horses.vet.Set(horse, kUsualVet);
  // Plans the whole stable again, not just this horse, so other horses may change activity or lad
  // too.
  PlanStaffTraining();
}

void GameServer::ResetHorseActivity(int planningRow) { db_.planning.activity.Set(planningRow, Activity::Rest); }

// The biggest earners get the first choice of lads.
void GameServer::PlanStaffTraining() {
  // Brings spare capacity up to date before the first horse is given a lad.
  UpdateStaffOccupationAndMorale(MoraleEvent::None);
  for (const int horse : SortedBy(db_.FilterHorses(kOwnHorses), db_.horses.seasonGains, SortOrder::Descending)) {
    PlanWeekOf(*this, horse);
  }
}

std::vector<Activity> PlannedActivities(GameJoins& db, int horse) {
  const HorsePlan plan(db, horse);
  const int settings = plan.Settings();
  const TrainerType trainer = plan.Trainer();
  const bool planned = trainer == TrainerType::Outside || trainer == TrainerType::OwnTrainer;
  if (!planned || IsOutOfTraining(plan.ThisWeek())) return {plan.ThisWeek()};
  // Passing false keeps the recovery records unchanged, so asking for a forecast does not alter
  // the plan.
  if (const std::optional<Activity> activity = ChooseWithoutDraw(db, horse, settings, false)) return {*activity};

  // An outside trainer chooses among the same kinds of work as the trainer's weights.
  std::vector<Activity> drawn;
  for (const auto& [activity, weight] : TrainersWeights(db.planning, settings)) {
    if (trainer == TrainerType::Outside || weight > 0) drawn.push_back(activity);
  }
  // Reached when all of an own trainer's weights are zero; the week's activity then stays as it
  // is, just as in PlanWeekOf.
  if (drawn.empty()) drawn.push_back(plan.ThisWeek());
  return drawn;
}

Activity GameServer::ChooseActivity(int horse, TrainingStyle style) {
  if (style != TrainingStyle::Strengths && style != TrainingStyle::Weaknesses) {
    return DrawVariedActivity(db_.horses.knowledge[horse]);
  }
  // An even chance decides between schooling and canters, whose scores are on different footings
  // and are not compared with each other. Either list has at least two entries, so the result
  // below can be dereferenced.
  const std::vector<ScoredActivity> scores =
      RandUnit() < 0.5 ? ScoreSchooling(db_.horses, horse) : ScoreCanters(db_.horses, horse);
  const auto goesBefore = [style](const ScoredActivity& a, const ScoredActivity& b) {
    // Reversing the comparison makes min_element return the highest score for strengths. With
    // power 60, endurance 45 and acceleration 50, strengths gives the speed canter and weaknesses
    // the endurance canter.
    return style == TrainingStyle::Strengths ? a.score > b.score : a.score < b.score;
  };
  return std::min_element(scores.begin(), scores.end(), goesBefore)->activity;
}

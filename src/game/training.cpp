/*
 * Applies one week of an activity to a horse. For the player's horses a Session picks the branch
 * for the activity, and most branches share Work and RecoverEndurance to change form, strain and
 * current endurance. Good care and buildings are summed into one help figure, which increases
 * gains and softens costs. Computer horses bypass the Session: they get the bare ability gain or a
 * lesson, with no strain or loss of form.
 */
#include "game/training.h"

#include "game/common_rules.h"
#include "game/game_server.h"

namespace {

// What a week of work takes out of a horse.
struct Effort {
  double strain;
  double formLoss;
};

constexpr Effort kLessonEffort{0.2, 0.15};
// Strains a horse as much as a lesson does, but costs it far more form: 5.5 against 0.15.
constexpr Effort kLightWorkEffort{0.2, 5.5};

// An activity that improves one ability.
struct Exercise {
  // Pointing at the column lets one routine train whichever ability the activity improves.
  Field<float> HorseTable::*ability;
  double rate;
  Effort effort;
  std::optional<BuildingType> helpedBy;
};

std::optional<Exercise> ExerciseOf(Activity activity) {
  switch (activity) {
    case Activity::SpeedCanter: return Exercise{&HorseTable::power, 0.7, {0.4, 0.25}, BuildingType::Gallops};
    case Activity::EnduranceCanter: return Exercise{&HorseTable::endurance, 0.7, {0.3, 0.35}};
    case Activity::AccelerationCanter: return Exercise{&HorseTable::acceleration, 0.9, {0.25, 0.3}};
    case Activity::BehaviourWork: return Exercise{&HorseTable::adaptability, 4.0, {0.25, 0.25}, BuildingType::Arena};
    case Activity::TechniqueWork: return Exercise{&HorseTable::technique, 5.0, {0.25, 0.2}};
    default: return std::nullopt;
  }
}

// The young and the willing learn fastest.
double AbilityGain(const HorseTable& horses, int horse, const Exercise& exercise) {
  // With discipline 50 and rate 0.7, a horse of 3 gains 50 * 0.75 * 0.7 * 0.01 = 0.2625, and one
  // of 6 only 0.175.
  return horses.discipline[horse] * (Ratio(1.5, horses.age[horse]) + 0.25) * exercise.rate * 0.01;
}

// Fast work wears legs that are still growing.
void WearYoungLegs(const HorseTable& horses, int horse, double severity) {
  constexpr int kFullGrownAge = 7;
  const int yearsToGrow = kFullGrownAge - horses.age[horse];
  if (yearsToGrow <= 0) return;
  // At age 3 and severity 1 the loss is 4 * 0.1 = 0.4. Resistance is never taken below 1 here.
  horses.resistance.Set(horse, std::max(1.0, horses.resistance[horse] - yearsToGrow * severity * 0.1));
}

void TakeLesson(const GameJoins& db, int horse) {
  const HorseTable& horses = db.horses;
  const int knowledge = horses.knowledge[horse];
  horses.lessonsTaken.Add(horse, 1);
  // The level is also the index into the table, so the count must be tested before the lookup. A
  // lesson raises knowledge by one level at most, and counting then starts again from 0.
  if (knowledge < db.knowledgeLevels.Count() &&
      horses.lessonsTaken[horse] >= db.knowledgeLevels.lessonsNeeded.AtIndex(knowledge)) {
    horses.knowledge.Add(horse, 1);
    horses.lessonsTaken.Set(horse, 0);
  }
}

// A negative base with a fractional exponent would give NaN, which would then spread into the
// horse's fields.
double Power(double base, double exponent) { return std::pow(std::max(0.0, base), exponent); }

// One horse's week. "Help" is the quality of the care plus the bonuses of the buildings that the activity uses.
class Session {
 public:
  Session(GameServer& server, int horse, const TrainingWeek& week)
      : server_(server),
        horses_(server.Joins().horses),
        horse_(horse),
        week_(week),
        willingness_(horses_.discipline[horse] * 0.01) {}

  void Run() const {
    const Activity activity = week_.activity;
    if (activity == Activity::Ill || activity == Activity::Injured) horses_.medicalCosts.Set(horse_, 0);

    // Relies on the lessons standing together in the order of Activity.
    if (activity >= Activity::Lesson && activity <= Activity::LastLesson) {
      TakeLesson(server_.Joins(), horse_);
      Work(kLessonEffort, week_.careQuality);
    } else if (activity == Activity::LightWork) {
      RecoverEndurance(0.2);
      // Full severity whatever the care, unlike the speed canter, where help spares the legs.
      WearYoungLegs(horses_, horse_, 1);
      Work(kLightWorkEffort, week_.careQuality);
    } else if (activity == Activity::Rest || activity == Activity::Injured) {
      Rest();
    } else if (activity == Activity::ReturnToForm) {
      ReturnToForm();
    } else if (activity == Activity::MaintenanceCanter) {
      CanterForMaintenance();
    } else if (const std::optional<Exercise> exercise = ExerciseOf(activity)) {
      Practise(*exercise);
    }
    // The formulas have no bound of their own when one activity goes on for months.
    horses_.currentEndurance.Set(horse_, ClampToScale(horses_.currentEndurance[horse_]));
  }

 private:
  double HelpFrom(BuildingType first, BuildingType second) const {
    return week_.careQuality + server_.SumTrainingBonus(first) + server_.SumTrainingBonus(second);
  }

  void RecoverEndurance(double share) const {
    // Closes part of the gap: from 60 towards 80 with a share of 0.2 gives 64. If current
    // endurance is above the ability, it is drawn down instead.
    horses_.currentEndurance.Add(horse_, (horses_.endurance[horse_] - horses_.currentEndurance[horse_]) * share);
  }

  void Work(const Effort& effort, double help) const {
    const double hardship = 1 - help;
    // Read before form is lowered below, so this week's loss does not add to this week's strain.
    // Form 80 gives 20, which makes the base of the strain 20 * 0.05 + 3 = 4.
    const double unfitness = 100 - horses_.form[horse_];
    horses_.form.Add(horse_, -hardship * Power((1 - willingness_) * 5 + 2, 1.1) * effort.formLoss);
    horses_.strain.Add(horse_, Power(unfitness * 0.05 + 3, 1.3) * (hardship - week_.farrierEffect) * effort.strain);
    RecoverEndurance((help + 1) * 0.1);
  }

  // Power, endurance and acceleration cannot draw far apart.
  bool IsTooFarAhead(float ability) const {
    constexpr float kGreatestLead = 12;
    // With 60, 45 and 50 the first is too far ahead, as 48 is above 45; at 57 it would still be
    // allowed.
    return ability - kGreatestLead >
           std::min({horses_.power[horse_], horses_.endurance[horse_], horses_.acceleration[horse_]});
  }

  void Practise(const Exercise& exercise) const {
    const double help = week_.careQuality + (exercise.helpedBy ? server_.SumTrainingBonus(*exercise.helpedBy) : 0);
    if (week_.activity == Activity::SpeedCanter) WearYoungLegs(horses_, horse_, 1 - help);

    const Field<float>& ability = horses_.*exercise.ability;
    // The comparison depends on the order of Activity. A horse that is held back gains nothing but
    // still pays for the work below.
    if (week_.activity <= Activity::AccelerationCanter && IsTooFarAhead(ability[horse_])) {
      InformOfHorse(server_, FormattedText::TrainingUnbalanced, horse_);
    } else {
      ability.Set(horse_, std::min(99.0, ability[horse_] + AbilityGain(horses_, horse_, exercise) * (help + 1)));
    }
    Work(exercise.effort, help);
  }

  void Rest() const {
    const GameJoins& db = server_.Joins();
    // Held as a double so that 4 / (weeks + 1) below is not cut to a whole number.
    const double weeks = week_.weeksInARow;
    const double help = HelpFrom(BuildingType::Paddock, BuildingType::Boxes);
    const double calm = db.locations.surroundings[HomeLocation(db)] == Surroundings::Restful ? 2 : 1;
    const double rust = 1 - help;
    // In the second week, with willingness 0.5 and no help, strain drops by 1 + 2.5 + 6 = 9.5, or
    // 19 in restful surroundings.
    horses_.strain.Add(horse_, -calm * (weeks * 0.5 + willingness_ * 5 + 6) * (help + 1));
    horses_.form.Add(horse_, -Power(4 / (weeks + 1) + 1 - willingness_, 1.8) * rust);
    // Without help, 60 becomes 54 + 4 = 58 in the first week. From the fifth week nothing is added
    // back.
    horses_.currentEndurance.Set(horse_,
                                 horses_.currentEndurance[horse_] * (1 - 0.1 * rust) + rust * std::max(0.0, 5 - weeks));
  }

  void ReturnToForm() const {
    const double help = HelpFrom(BuildingType::Pool, BuildingType::Walker);
    // The gain grows with each week in a row: without help and at willingness 0.5, about 8.4 in
    // the first and 18.1 in the third.
    horses_.form.Add(horse_, Power(week_.weeksInARow + 2.0 + willingness_, 1.7) * (help + 1));
    horses_.strain.Add(horse_, Power(1 - willingness_, 1.15) * (1 - help - week_.farrierEffect));
    RecoverEndurance(0.3);
  }

  void CanterForMaintenance() const {
    const double benefit = HelpFrom(BuildingType::CanterTrack, BuildingType::Treadmill) + 1;
    horses_.form.Add(horse_, Power(willingness_ + 1, 3) * benefit);
    horses_.strain.Add(horse_, -benefit * (Power(willingness_ + 1, 2) + 1));
    // The cost rises every week the canter is repeated: at willingness 0.5 the third week takes 3
    // points.
    horses_.currentEndurance.Add(horse_, -Ratio(week_.weeksInARow, willingness_ + 0.5));
  }

  GameServer& server_;
  const HorseTable& horses_;
  int horse_;
  // Held by reference, so the week must outlive the session.
  const TrainingWeek& week_;
  // The horse's discipline, from 0 to 1.
  double willingness_;
};

}  // namespace

void TrainPlayerHorse(GameServer& server, int horse, const TrainingWeek& week) { Session(server, horse, week).Run(); }

void TrainComputerHorse(GameServer& server, int horse, Activity activity) {
  const HorseTable& horses = server.Joins().horses;
  if (const std::optional<Exercise> exercise = ExerciseOf(activity)) {
    if (activity == Activity::SpeedCanter) WearYoungLegs(horses, horse, 1);
    (horses.*exercise->ability).Add(horse, AbilityGain(horses, horse, *exercise));
  } else {
    // Any activity that is not an exercise counts as a lesson here, even rest.
    TakeLesson(server.Joins(), horse);
    server.RevealPreferences(horse);
  }
}

/*
 * Takes a player's horse through one week and works out what the head lad books and what the
 * visits cost. CareForHorse is the weekly path: ailments count down, the diet is judged, visitors
 * who are due come, the horse trains, and last a new ailment may strike. The diet feeds three
 * later steps: its quality goes into training, its worst feed into the vet's advice, its faults
 * into the risk of illness. The head lad's part only sets flags and rations on the horse, which
 * the weekly path then acts on.
 */
#include "game/horse_care.h"

#include "game/chance.h"
#include "game/common_rules.h"
#include "game/game_server.h"
#include "game/horse_plan.h"
#include "game/training.h"

namespace {

// ReceiveFarrier sets the count to 8 and CareForHorse lowers it in the same week, so it stands at
// 7 when the week ends.
constexpr int kWeeksOfNewShoes = 8;
// Set during the visit and lowered at the end of that same week, so the next visit can fall
// exactly 13 weeks later.
constexpr int kWeeksBetweenOsteopathVisits = 13;
constexpr int kWeeksBetweenVetVisits = 26;
// A diet's effect beyond this, either way, is a serious fault.
constexpr int kTolerableDietEffect = 10;

struct Diet {
  // Goes up with each aspect that is in balance and down with the others; it is added to the
  // quality of supervision for training.
  double careQuality = 0;
  // The feed that is furthest from what the horse prefers.
  std::optional<int> worstFeed;
  // A serious fault counts twice.
  int faults = 0;
};

// From 0, far too little, to 4, far too much.
int DietVerdict(int effect) {
  // An effect of 10 gives 3 and 11 gives 4; likewise -10 gives 1 and -11 gives 0.
  if (effect == 0) return 2;
  if (effect > 0) return effect > kTolerableDietEffect ? 4 : 3;
  return effect < -kTolerableDietEffect ? 0 : 1;
}

// An owner who feeds the horse himself makes up for the worst effect of its diet.
Diet Feed(const GameJoins& db, int horse, bool fedByOwner) {
  constexpr int kVerdicts = 5;
  const HorseTable& horses = db.horses;
  Diet diet;
  std::vector<int> effects(db.feeds.effects.size());
  int worstError = 0;
  for (int feed = 0; feed < kFeedCount; ++feed) {
    // Positive when the horse gets more than it prefers, so surpluses and shortages of different
    // feeds can cancel out within an aspect.
    const int error = horses.rations[feed][horse] - horses.preferredRations[feed][horse];
    // The comparison is strict, so the first of equally bad feeds is kept, and worstFeed stays
    // empty when each ration is right.
    if (std::abs(error) > worstError) {
      worstError = std::abs(error);
      diet.worstFeed = feed;
    }
    for (int aspect = 0; aspect < std::ssize(effects); ++aspect) {
      effects[aspect] += error * db.feeds.effects[aspect].AtIndex(feed);
    }
  }

  const auto milder = [](int a, int b) { return std::abs(a) < std::abs(b); };
  const auto worstAspect = std::max_element(effects.begin(), effects.end(), milder) - effects.begin();
  for (int aspect = 0; aspect < std::ssize(effects); ++aspect) {
    const int size = std::abs(effects[aspect]);
    // A balanced aspect earns 0.1, while an effect of 12 in either direction costs 0.06.
    if (!fedByOwner || aspect != worstAspect) diet.careQuality += size == 0 ? 0.1 : -size * 0.005;
    // An effect of 5 counts as one fault and 11 as two. The owner's feeding does not lower this
    // count, so it leaves the risk of illness as it is.
    diet.faults += (size != 0) + (size > kTolerableDietEffect);
    // Verdicts are numbered from 1 in blocks of five per aspect: an effect of 5 on aspect 2 gives
    // 1 + 10 + 3 = 14.
    horses.dietVerdicts[aspect].Set(horse, 1 + kVerdicts * aspect + DietVerdict(effects[aspect]));
  }
  return diet;
}

double QualityOfSupervision(GameServer& server, int horse, const HorsePlan& plan) {
  const GameJoins& db = server.Joins();
  const Activity activity = plan.ThisWeek();
  // Relies on the order of the Activity codes: anything outside the range from Rest to
  // TechniqueWork gets no supervision.
  if (activity < Activity::Rest || activity > Activity::TechniqueWork) return 0;

  double quality = server.IsHorseInOwnerSlots(OwnerTask::Training, horse) ? 0.1 : 0;
  if (plan.Trainer() != TrainerType::Outside) {
    // With a trainer who is not from outside, the lad counts by morale and by skill at this week's
    // activity. The training centre's bonus is for outside trainers alone.
    const int lad = db.planning.lad[plan.Settings()];
    quality += MoraleFactor(db.staff.morale[lad]) * SkillAt(db.staff, activity)[lad] * 0.003003;
  } else if (db.locations.trainingCentre[HomeLocation(db)] != LocalText::None) {
    quality += 0.1;
  }
  return quality;
}

void CountDownAilments(GameServer& server, int horse) {
  const HorseTable& horses = server.Joins().horses;
  for (const Field<int>* weeksLeft : {&horses.weeksIll, &horses.weeksInjured}) {
    // Skipping a count that is already 0 keeps the news of recovery to the one week in which it
    // falls from 1 to 0.
    if ((*weeksLeft)[horse] <= 0) continue;
    weeksLeft->Add(horse, -1);
    if ((*weeksLeft)[horse] == 0) InformOfHorse(server, FormattedText::HorseRecovered, horse);
  }
}

bool IsOsteopathDue(const HorseTable& horses, int horse) {
  // A call made too early is not lost: the flag stays set until the wait has run down to 0.
  return horses.osteopathCalled[horse] && horses.weeksUntilOsteopath[horse] == 0;
}

bool IsVetDue(const HorseTable& horses, int horse) {
  return horses.vetCalled[horse] && horses.weeksUntilVet[horse] == 0;
}

// Returns how much the new shoes spare the legs.
double ReceiveFarrier(const GameJoins& db, int horse) {
  const HorseTable& horses = db.horses;
  if (!horses.farrierCalled[horse]) return 0;
  horses.farrierCalled.Set(horse, false);
  horses.farrierVisits.Add(horse, 1);
  horses.hoofWeeksLeft.Set(horse, kWeeksOfNewShoes);
  // A skill of 50 gives 0.2, which goes into training and, times 0.85, into hoofQuality.
  return db.outsideStaff.injurySkill[horses.farrier[horse]] * 0.004;
}

// One who knows the horse does better.
void ReceiveOsteopath(const GameJoins& db, int horse) {
  const HorseTable& horses = db.horses;
  if (!IsOsteopathDue(horses, horse)) return;
  const int osteopath = horses.osteopath[horse];
  // A change of osteopath starts again at 0, so the better relief comes with the fourth visit in a
  // row by the same one.
  const int visits = osteopath == horses.lastOsteopath[horse] ? horses.visitsOfLastOsteopath[horse] + 1 : 0;
  // With a skill of 50 the strain falls by 15 percent, or by 18 percent once the osteopath knows
  // the horse.
  const double relief = db.outsideStaff.injurySkill[osteopath] * (visits >= 3 ? 1.2 : 1.0) * 0.003;
  horses.lastOsteopath.Set(horse, osteopath);
  horses.visitsOfLastOsteopath.Set(horse, visits);
  horses.strain.Set(horse, horses.strain[horse] * (1 - relief));
  horses.osteopathCalled.Set(horse, false);
  horses.weeksUntilOsteopath.Set(horse, kWeeksBetweenOsteopathVisits);
}

void ReceiveVet(GameServer& server, int horse, std::optional<int> worstFeed) {
  GameJoins& db = server.Joins();
  const HorseTable& horses = db.horses;
  if (!IsVetDue(horses, horse)) return;
  horses.vetCalled.Set(horse, false);
  horses.weeksUntilVet.Set(horse, kWeeksBetweenVetVisits);
  horses.feedAdvice.Set(horse, worstFeed ? FeedAdvice::ChangeRation : FeedAdvice::RationIsRight);
  InformOfHorse(server, worstFeed ? FormattedText::VetChangesRation : FormattedText::VetApprovesRation, horse);
  if (!worstFeed) return;

  const int ration = horses.preferredRations[*worstFeed][horse];
  // Feed and ration are both stored plus one: a ration of 0 for feed 0 is written as 1 and 1.
  horses.advisedFeed.Set(horse, *worstFeed + 1);
  horses.advisedRation.Set(horse, ration + 1);
  horses.knownRations.Set(horse, *worstFeed, 1);
  // Feed has already judged this week, so the corrected ration first counts next week. Without a
  // head lad the player has to change it.
  if (FindStaffMember(db, StaffType::HeadLad) != 0) horses.rations[*worstFeed].Set(horse, ration);
}

// Stops at 0: a count of 5 becomes 4, and 0 stays 0.
void CountDown(const Field<int>& weeksLeft, int horse) { weeksLeft.Set(horse, std::max(1, weeksLeft[horse]) - 1); }

void CelebrateBirthday(const HorseTable& horses, int horse) {
  constexpr int kLastCertainYear = 14;
  horses.farrierVisits.Set(horse, 0);
  const int yearsOver = horses.age[horse] - kLastCertainYear;
  // The threshold is 0.25 at age 15 and 0.5 at 16, and reaches 1 at 18. The status only marks the
  // horse; RetireHorses deals with it.
  if (yearsOver > 0 && RandUnit() < yearsOver * 0.25) horses.status.Set(horse, HorseStatus::Retired);
}

struct Ailment {
  Activity activity;
  int weeks;
  int costs;
};

int DrawWeeksToHeal(double untreatedWeeks, double vetSkill) {
  // At least one week, because a count of 0 in weeksIll or weeksInjured means a healthy horse.
  return std::max(1, RoundToInt(untreatedWeeks - vetSkill / RandScaled(0.00061037, 20)));
}

std::optional<Ailment> DrawInjury(GameServer& server, int horse) {
  const GameJoins& db = server.Joins();
  const double excess = db.horses.strain[horse] - db.horses.resistance[horse];
  // No injury while strain stays within resistance. Beyond it the risk grows with the square: an
  // excess of 2 sets the limit at 4, an excess of 4 at 16.
  if (excess <= 0 || RandScaled(0.00305185) >= excess * excess) return std::nullopt;

  const int vet = db.horses.vet[horse];
  int weeks = DrawWeeksToHeal(1.5 * excess, db.outsideStaff.injurySkill[vet]);
  if (const std::optional<int> infirmary = server.FindBuildingOfType(BuildingType::Infirmary)) {
    // A bonus of 0.2 turns 5 weeks into 4. The result is held at one week or more here too.
    weeks = std::max(1, RoundToInt((1 - db.buildings.trainingBonus[db.plots.building[*infirmary]]) * weeks));
  }
  db.horses.weeksInjured.Set(horse, weeks);
  // With a fee of 300 and an excess of 2, the costs are 300 + 280 = 580.
  return Ailment{Activity::Injured, weeks, ToInt(db.outsideStaff.fee[vet] + 140 * excess)};
}

std::optional<Ailment> DrawIllness(const GameJoins& db, int horse, int dietFaults) {
  // Five diet faults raise the threshold from 0.01 to 0.015, so even a well-fed horse can fall
  // ill.
  if (RandUnit() >= dietFaults * 0.001 + 0.01) return std::nullopt;
  const int severity = RandFromTo(20, 40);
  const int vet = db.horses.vet[horse];
  const int weeks = DrawWeeksToHeal(0.2 * severity, db.outsideStaff.illnessSkill[vet]);
  // This can push form below the scale; AdvanceHorse clamps it after CareForHorse returns.
  db.horses.form.Add(horse, -severity);
  db.horses.weeksIll.Set(horse, weeks);
  return Ailment{Activity::Ill, weeks, ToInt(db.outsideStaff.fee[vet] + 7.0 * severity)};
}

void RiskAilment(GameServer& server, int horse, const HorsePlan& plan, int dietFaults) {
  GameJoins& db = server.Joins();
  // A horse has one ailment at a time, which keeps a running count of weeks from being
  // overwritten.
  if (db.horses.pregnant[horse] || db.horses.weeksIll[horse] != 0 || db.horses.weeksInjured[horse] != 0) return;
  std::optional<Ailment> ailment = DrawInjury(server, horse);
  // Illness is drawn only when there is no injury, since both draws write to the horse as soon as
  // they succeed.
  if (!ailment) ailment = DrawIllness(db, horse, dietFaults);
  if (!ailment) return;

  db.horses.medicalCosts.Set(horse, ailment->costs);
  plan.SetWeeks(1, ailment->weeks, ailment->activity);
  const FormattedText text = ailment->activity == Activity::Ill ? FormattedText::HorseIll : FormattedText::HorseInjured;
  db.informations.number.Set(InformOfHorse(server, text, horse), ailment->costs);
  // The player is told which races the horse is out of, each right after the news of its illness.
  for (const int race : CancelRaceEntries(db, horse, 0, ailment->weeks)) {
    const int information = InformOfHorse(server, FormattedText::EntryWithdrawn, horse);
    db.informations.racecourse.Set(information, RacecourseOf(db, race));
    db.informations.number.Set(information, race);
  }
}

int CountWeeksInARow(const PlanningTable& planning, const HorsePlan& plan) {
  const int settings = plan.Settings();
  // A change of activity clears the count before the 1 is added, so its first week gives 1 and its
  // third gives 3. Each call counts a week, so call this once per horse and week.
  if (plan.ThisWeek() != planning.previousActivity[settings]) planning.weeksInActivity.Set(settings, 0);
  planning.previousActivity.Set(settings, plan.ThisWeek());
  planning.weeksInActivity.Add(settings, 1);
  return std::max(1, planning.weeksInActivity[settings]);
}

}  // namespace

std::optional<HeadLadsBookings> HeadLadBookings(GameJoins& db, int horse, Activity activity) {
  constexpr int kBestGrade = 3;
  const int headLad = FindStaffMember(db, StaffType::HeadLad);
  if (headLad == 0) return std::nullopt;
  const int grade = std::clamp(RoundToInt(db.staff.baseCapacity[headLad]), 0, kBestGrade);
  // The better the head lad, the more often he looks: grade 0 books in weeks divisible by 4, grade
  // 2 in even weeks, grade 3 in any week.
  const bool farrierWeek = db.info.week.Get() % (kBestGrade + 1 - grade) == 0;
  const bool works = activity != Activity::Rest && activity < Activity::Ill;
  // The strain ratio that brings in the osteopath falls from 1 at grade 0 to 0.7 at grade 3.
  return HeadLadsBookings{.farrier = farrierWeek && works && db.horses.hoofQuality[horse] == 0,
                          .osteopath = StrainRatio(db.horses, horse) >= 1 - 0.1 * grade};
}

void LetHeadLadPrepareHorses(GameServer& server) {
  GameJoins& db = server.Joins();
  const HorseTable& horses = db.horses;
  if (FindStaffMember(db, StaffType::HeadLad) == 0) return;
  for (const int horse : db.FilterHorses(kOwnHorses)) {
    // The value is there, because the head lad was found above.
    const HeadLadsBookings bookings = HeadLadBookings(db, horse, HorsePlan(db, horse).ThisWeek()).value();
    if (bookings.farrier) horses.farrierCalled.Set(horse, true);
    // Calling each week does no harm: IsVetDue holds the visit back until the wait is over.
    horses.vetCalled.Set(horse, true);
    if (bookings.osteopath) horses.osteopathCalled.Set(horse, true);
    FitKnownEquipment(horses, horse);
    for (int feed = 0; feed < kFeedCount; ++feed) {
      if (horses.knownRations.Get(horse, feed) != 0) {
        horses.rations[feed].Set(horse, horses.preferredRations[feed][horse]);
      }
    }
  }
}

int64_t FeesOfVisitsDue(GameJoins& db, int player, bool beforeTheWeek) {
  const HorseTable& horses = db.horses;
  const Field<int>& fee = db.outsideStaff.fee;
  int64_t sum = 0;
  // Takes horses from kFirstTrainingAge on, the same limit AdvanceHorse sets for calling
  // CareForHorse.
  for (const int horse : db.FilterHorses({.stable = db.players.stable[player], .ageAbove = kFirstTrainingAge - 1})) {
    bool farrier = horses.farrierCalled[horse];
    bool osteopath = horses.osteopathCalled[horse];
    bool vet = horses.vetCalled[horse];
    // The trainer draws only among kinds of work, so any of them tells whether the horse works.
    const std::optional<HeadLadsBookings> bookings =
        beforeTheWeek ? HeadLadBookings(db, horse, PlannedActivities(db, horse).front()) : std::nullopt;
    if (bookings) {
      // Adds to what the player has already called for and never cancels it.
      farrier |= bookings->farrier;
      osteopath |= bookings->osteopath;
      vet = true;
    }
    if (farrier) sum += fee[horses.farrier[horse]];
    // The same wait as in IsOsteopathDue, tested here on the local flag because the head lad's
    // booking is not yet stored on the horse. The farrier has no wait.
    if (osteopath && horses.weeksUntilOsteopath[horse] == 0) sum += fee[horses.osteopath[horse]];
    if (vet && horses.weeksUntilVet[horse] == 0) sum += fee[horses.vet[horse]];
  }
  return sum;
}

void CareForHorse(GameServer& server, int horse, bool birthday) {
  GameJoins& db = server.Joins();
  const HorseTable& horses = db.horses;
  const HorsePlan plan(db, horse);
  CountDownAilments(server, horse);
  const Diet diet = Feed(db, horse, server.IsHorseInOwnerSlots(OwnerTask::Feeding, horse));

  const double farrierEffect = ReceiveFarrier(db, horse);
  // The visits come before the waits are lowered; the other way round, a wait of 1 would reach 0
  // and let a visitor in a week early.
  ReceiveOsteopath(db, horse);
  ReceiveVet(server, horse, diet.worstFeed);
  CountDown(horses.weeksUntilOsteopath, horse);
  CountDown(horses.weeksUntilVet, horse);

  TrainPlayerHorse(server, horse,
                   {.activity = plan.ThisWeek(),
                    .weeksInARow = CountWeeksInARow(db.planning, plan),
                    .careQuality = diet.careQuality + QualityOfSupervision(server, horse, plan),
                    .farrierEffect = farrierEffect});

  if (birthday) CelebrateBirthday(horses, horse);
  // Overwritten each week, so it drops to 0 in a week without the farrier, which is what
  // HeadLadBookings looks for.
  horses.hoofQuality.Set(horse, farrierEffect * 0.85);
  CountDown(horses.hoofWeeksLeft, horse);
  // Drawn after the osteopath's visit, so the relief already counts against injury, and after
  // CountDownAilments, so a new ailment keeps its full length this week.
  RiskAilment(server, horse, plan, diet.faults);
  server.ResetHorseActivity(plan.Week(-1));
}

/*
 * Checks that the week's result shown by UpdateBudget agrees with what NextWeek then takes from
 * the treasury. Prepare fixes the seed, the fees and the treasury, then a callback from
 * kSituations arranges the stable, and ExpectTheChargeWithinTheForecast compares the two sums.
 * That comparison reads the forecast before the turn and takes out the bills that arose by chance.
 * One more test repeats it over sixteen weeks on a single stable, whose state carries over from
 * turn to turn.
 */
#include <functional>
#include <set>

#include "game/breeding.h"
#include "tests/game/rules_fixture.h"

namespace {

// Declared early because Situation holds a function over Forecast, while Forecast takes Situation
// as its parameter.
class Forecast;

// A stable in a week of its own, and how much more than the forecast the work that the trainer draws may cost.
struct Situation {
  const char* name;
  std::function<void(Forecast&)> arrange;
  // Compared as an exact figure, not as a ceiling. Where it stays 0, the charge has to equal the
  // forecast.
  int drawnWork = 0;
};

// GoogleTest finds this function through the argument's namespace and prints the name instead of
// the raw bytes.
void PrintTo(const Situation& situation, std::ostream* out) { *out << situation.name; }

// The helpers are listed under public because the arrange callbacks are lambdas outside the class
// and call them from there.
class Forecast : public RulesTest, public testing::WithParamInterface<Situation> {
 public:
  using RulesTest::AddHorse;
  using RulesTest::AddOwnHorse;
  using RulesTest::Hire;

  // Two horses that the trainer plans, and a lad with room for three who has none of them yet.
  void TrainedAtHome() {
    for (const int horse : {AddOwnHorse(TrainerType::OwnTrainer), AddOwnHorse(TrainerType::OwnTrainer)}) {
      OnlyWeight(horse, &PlanningTable::enduranceWeight);
    }
    Hire(StaffType::Lad, 3, 300);
    Hire(StaffType::Trainer, 1, 400);
    // Each facility that the stable lacks is hired at a price of its own.
    for (const int building : db.buildings.All()) {
      db.buildings.upkeep.Set(building, 10 * CodeOf(db.buildings.type[building]));
    }
  }

  // Each facility is hired at ten times its type's code: gallops 140, an arena 150.
  void TrainedAtHomeFor(Field<int> PlanningTable::*work) {
    // This has to come first: it adds the horses and gives them the endurance weight that the next
    // line replaces.
    TrainedAtHome();
    for (const int horse : db.FilterHorses(kOwnHorses)) OnlyWeight(horse, work);
  }

  void TrainedAtHomeForEveryKindOfWork() {
    TrainedAtHome();
    for (const int horse : db.FilterHorses(kOwnHorses)) {
      const int settings = HorsePlan(db, horse).Settings();
      for (Field<int> PlanningTable::*weight : kWeights) (db.planning.*weight).Set(settings, 10);
    }
  }

  // What the budget screen shows beyond the forecast.
  int DrawnWork() { return server.TrainingCostsAtMost(kCareerPlayer) - db.players.trainingCosts[kCareerPlayer]; }

  // The week's charge, less the bills of illnesses and injuries, against what was forecast for it.
  void ExpectTheChargeWithinTheForecast(int expectedDrawnWork = -1) {
    // The budget must be brought up to date before its fields are read, and both figures must be
    // read before NextWeek changes them.
    server.UpdateBudget(kCareerPlayer);
    const int forecast = db.players.weekResult[kCareerPlayer];
    const int drawnWork = DrawnWork();
    // The default of -1 skips this check, for callers that cannot name the spread in advance.
    if (expectedDrawnWork >= 0) {
      EXPECT_EQ(drawnWork, expectedDrawnWork);
    }
    const int outsideHelp = db.players.outsideHelpCosts[kCareerPlayer];
    const int before = Treasury();
    server.NextWeek();

    const int charged = before - Treasury() - NewBills();
    // A cost is a negative result, hence the minus sign. With a result of -700 and drawn work of
    // 300, the charge may lie from 700 to 1000.
    EXPECT_GE(charged, -forecast);
    EXPECT_LE(charged, -forecast + drawnWork);
    EXPECT_EQ(db.players.outsideHelpCosts[kCareerPlayer], outsideHelp);
  }

  static constexpr Field<int> PlanningTable::*kWeights[] = {
      &PlanningTable::enduranceWeight, &PlanningTable::speedWeight,     &PlanningTable::accelerationWeight,
      &PlanningTable::lessonWeight,    &PlanningTable::techniqueWeight, &PlanningTable::behaviourWeight};

  void OnlyWeight(int horse, Field<int> PlanningTable::*kept) {
    // The table is const, yet the weights can be written, because Set is callable on a const
    // field.
    const PlanningTable& planning = db.planning;
    const int settings = HorsePlan(db, horse).Settings();
    for (Field<int> PlanningTable::*weight : kWeights) (planning.*weight).Set(settings, weight == kept ? 10 : 0);
  }

  // The bills of the illnesses and injuries that struck in the turn.
  int NewBills() const {
    int sum = 0;
    for (const FormattedText text : {FormattedText::HorseIll, FormattedText::HorseInjured}) {
      // What number holds depends on the message's text, so only these two kinds may be added up.
      for (const int information : Informations(text)) sum += db.informations.number[information];
    }
    return sum;
  }
};

void Prepare(Forecast& forecast) {
  SeedRandom(3);
  // Each fee differs from the others, so billing the wrong vet would change the sum.
  for (const int vet : forecast.db.outsideStaff.All()) forecast.db.outsideStaff.fee.Set(vet, 100 + vet);
  forecast.db.players.treasury.Set(kCareerPlayer, 500000);
}

TEST_P(Forecast, IsWhatTheEndOfTheWeekChargesButForChance) {
  Prepare(*this);
  GetParam().arrange(*this);
  ExpectTheChargeWithinTheForecast(GetParam().drawnWork);
}

// Week after week the trainer draws every kind of work, and the charge stays within what was shown.
TEST_F(Forecast, HoldsOverWeeksInWhichTheTrainerDrawsEveryKindOfWork) {
  // This is a plain TEST_F on a parameterised fixture, so nothing here may call GetParam.
  constexpr int kWeeks = 16;
  Prepare(*this);
  TrainedAtHomeForEveryKindOfWork();
  AddOwnHorse(TrainerType::OwnTrainer);
  // The second call adds two more horses and staff, then sets equal weights for all five own
  // horses, including the one added just above.
  TrainedAtHomeForEveryKindOfWork();
  std::set<Activity> drawn;
  for (int week = 0; week < kWeeks; ++week) {
    ExpectTheChargeWithinTheForecast();
    for (const int horse : db.FilterHorses(kOwnHorses)) {
      // Read after the turn, when the week that was just charged has become the previous one.
      drawn.insert(db.planning.previousActivity[HorsePlan(db, horse).Settings()]);
    }
  }
  for (const Activity work : {Activity::EnduranceCanter, Activity::SpeedCanter, Activity::AccelerationCanter,
                              Activity::Lesson, Activity::TechniqueWork, Activity::BehaviourWork}) {
    EXPECT_TRUE(drawn.contains(work)) << CodeOf(work);
  }
}

const Situation kSituations[] = {
    {"FirstWeekOfANewStable", [](Forecast& f) { f.TrainedAtHome(); }},
    {"ALadWhoHasNoHorseYet",
     [](Forecast& f) {
       // Two horses come from here and two more follow, so four share a lad with room for three.
       // Only the later two keep weights that leave the trainer a choice, each worth up to 150.
       f.TrainedAtHome();
       f.AddOwnHorse(TrainerType::OwnTrainer);
       f.AddOwnHorse(TrainerType::OwnTrainer);
     },
     2 * 150},
    {"ABillPaidLastWeek",
     [](Forecast& f) {
       const int horse = f.AddOwnHorse(TrainerType::Outside);
       // This bill dates from before the turn and has no message, so NewBills does not take it out
       // of the charge.
       f.db.horses.medicalCosts.Set(horse, 500);
       f.db.horses.weeksIll.Set(horse, 2);
       HorsePlan(f.db, horse).SetWeeks(0, 1, Activity::Ill);
     }},
    {"AHeadLadWhoBooksTheVisits",
     [](Forecast& f) {
       f.TrainedAtHome();
       f.Hire(StaffType::HeadLad, 3, 250);
       f.db.horses.strain.Set(f.db.FilterHorses(kOwnHorses).front(), 49);
     }},
    {"ATrainerWhoRestsAStrainedHorse",
     [](Forecast& f) {
       f.TrainedAtHome();
       const int horse = f.db.FilterHorses(kOwnHorses).front();
       f.db.horses.strain.Set(horse, 48);
       // Set by hand, so that the forecast starts from a canter that the trainer may replace
       // because of the strain.
       HorsePlan(f.db, horse).SetThisWeek(Activity::SpeedCanter);
     }},
    {"ABoarderInItsLastWeek",
     [](Forecast& f) {
       const int boarder = f.AddHorse(kPlayerStable);
       // With one week left, the stay can end in the very turn that is measured.
       f.db.horses.boardingWeeks.Set(boarder, 1);
       f.db.horses.boardingFee.Set(boarder, 250);
       f.AddOwnHorse(TrainerType::Outside);
     }},
    {"AFoalBornInTheTurn",
     [](Forecast& f) {
       const int foal = f.AddHorse();
       f.db.horses.age.Set(foal, kUnbornAge);
       f.db.horses.dam.Set(foal, f.AddOwnHorse(TrainerType::Outside));
       // One week short of the birth, so that the turn itself brings it about.
       f.db.horses.weeksSinceBirthday.Set(foal, kBirthWeek - 1);
     }},
    {"AYearlingAtTheYearsEnd",
     [](Forecast& f) {
       f.db.info.week.Set(kWeeksPerYear - 1);
       f.db.horses.age.Set(f.AddOwnHorse(TrainerType::Outside), 1);
       f.AddOwnHorse(TrainerType::Outside);
     }},
    {"ATrainerWhoDrawsTheWork",
     [](Forecast& f) {
       f.TrainedAtHome();
       for (const int horse : f.db.FilterHorses(kOwnHorses)) {
         // Joins the endurance weight of 10 that is already there, so either work may be drawn.
         // The spread is 140 for each of the two horses.
         f.db.planning.lessonWeight.Set(HorsePlan(f.db, horse).Settings(), 10);
       }
     },
     2 * 140},
    {"ATrainerWhoGivesOnlySpeedWork", [](Forecast& f) { f.TrainedAtHomeFor(&PlanningTable::speedWeight); }},
    {"ATrainerWhoGivesOnlyAccelerationWork",
     [](Forecast& f) { f.TrainedAtHomeFor(&PlanningTable::accelerationWeight); }},
    {"ATrainerWhoGivesOnlyLessons", [](Forecast& f) { f.TrainedAtHomeFor(&PlanningTable::lessonWeight); }},
    {"ATrainerWhoGivesOnlyTechniqueWork", [](Forecast& f) { f.TrainedAtHomeFor(&PlanningTable::techniqueWeight); }},
    {"ATrainerWhoGivesOnlyBehaviourWork", [](Forecast& f) { f.TrainedAtHomeFor(&PlanningTable::behaviourWeight); }},
    {"ATrainerWhoDrawsEveryKindOfWork", [](Forecast& f) { f.TrainedAtHomeForEveryKindOfWork(); }, 2 * 150},
    {"ATrainerWhoDrawsOnlyAmongCanters",
     [](Forecast& f) {
       f.TrainedAtHome();
       for (const int horse : f.db.FilterHorses(kOwnHorses)) {
         // Endurance and speed are now equally likely, yet no spread is expected, because the
         // choice between the canters must not alter the cost.
         f.db.planning.speedWeight.Set(HorsePlan(f.db, horse).Settings(), 10);
       }
     }},
    {"AnOutsideTrainerWhoseFeeIsTheSameForAnyWork",
     [](Forecast& f) {
       f.TrainedAtHome();
       f.AddOwnHorse(TrainerType::Outside);
     }},
};
// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Situations, Forecast, testing::ValuesIn(kSituations),
                         [](const testing::TestParamInfo<Situation>& info) { return info.param.name; });

}  // namespace

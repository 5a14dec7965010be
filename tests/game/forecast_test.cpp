#include <functional>

#include "game/breeding.h"
#include "tests/game/rules_fixture.h"

namespace {

class Forecast;

// A stable in a week of its own, and what chance may add to its charge beyond the forecast.
struct Situation {
  const char* name;
  std::function<void(Forecast&)> arrange;
  int drawMayAdd = 0;
};

void PrintTo(const Situation& situation, std::ostream* out) { *out << situation.name; }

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

  void OnlyWeight(int horse, Field<int> PlanningTable::*kept) {
    const PlanningTable& planning = db.planning;
    const int settings = HorsePlan(db, horse).Settings();
    for (Field<int> PlanningTable::*weight :
         {&PlanningTable::enduranceWeight, &PlanningTable::speedWeight, &PlanningTable::accelerationWeight,
          &PlanningTable::lessonWeight, &PlanningTable::techniqueWeight, &PlanningTable::behaviourWeight}) {
      (planning.*weight).Set(settings, weight == kept ? 10 : 0);
    }
  }

  // The bills of the illnesses and injuries that struck in the turn.
  int NewBills() const {
    int sum = 0;
    for (const FormattedText text : {FormattedText::HorseIll, FormattedText::HorseInjured}) {
      for (const int information : Informations(text)) sum += db.informations.number[information];
    }
    return sum;
  }
};

TEST_P(Forecast, IsWhatTheEndOfTheWeekChargesButForChance) {
  SeedRandom(3);
  for (const int vet : db.outsideStaff.All()) db.outsideStaff.fee.Set(vet, 100 + vet);
  db.players.treasury.Set(kCareerPlayer, 500000);
  GetParam().arrange(*this);
  server.UpdateBudget(kCareerPlayer);
  const int forecast = db.players.weekResult[kCareerPlayer];
  const int outsideHelp = db.players.outsideHelpCosts[kCareerPlayer];
  const int before = Treasury();
  server.NextWeek();

  const int charged = before - Treasury();
  EXPECT_GE(charged - NewBills(), -forecast);
  EXPECT_LE(charged - NewBills(), -forecast + GetParam().drawMayAdd);
  EXPECT_EQ(db.players.outsideHelpCosts[kCareerPlayer], outsideHelp);
}

const Situation kSituations[] = {
    {"FirstWeekOfANewStable", [](Forecast& f) { f.TrainedAtHome(); }},
    {"ALadWhoHasNoHorseYet",
     [](Forecast& f) {
       f.TrainedAtHome();
       f.AddOwnHorse(TrainerType::OwnTrainer);
       f.AddOwnHorse(TrainerType::OwnTrainer);
     }},
    {"ABillPaidLastWeek",
     [](Forecast& f) {
       const int horse = f.AddOwnHorse(TrainerType::Outside);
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
       HorsePlan(f.db, horse).SetThisWeek(Activity::SpeedCanter);
     }},
    {"ABoarderInItsLastWeek",
     [](Forecast& f) {
       const int boarder = f.AddHorse(kPlayerStable);
       f.db.horses.boardingWeeks.Set(boarder, 1);
       f.db.horses.boardingFee.Set(boarder, 250);
       f.AddOwnHorse(TrainerType::Outside);
     }},
    {"AFoalBornInTheTurn",
     [](Forecast& f) {
       const int foal = f.AddHorse();
       f.db.horses.age.Set(foal, kUnbornAge);
       f.db.horses.dam.Set(foal, f.AddOwnHorse(TrainerType::Outside));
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
         f.db.planning.lessonWeight.Set(HorsePlan(f.db, horse).Settings(), 10);
       }
     },
     2 * 140},
};
INSTANTIATE_TEST_SUITE_P(Situations, Forecast, testing::ValuesIn(kSituations),
                         [](const testing::TestParamInfo<Situation>& info) { return info.param.name; });

}  // namespace

/*
 * Moves the horses on by one week and replaces those that retire. AdvanceHorses sends each horse
 * down one path: unborn, run by the computer, boarded, or cared for in the player's stable. Horses
 * are not removed there but marked through their status, and RetireHorses later acts on these
 * marks, so the weekly round never deletes a horse it is about to visit. Retiring means a computer
 * horse that still needs a replacement; Retired means one ready to be sold or deleted.
 */
#include "game/horse_life.h"

#include "game/breeding.h"
#include "game/chance.h"
#include "game/common_rules.h"
#include "game/game_server.h"
#include "game/horse_care.h"
#include "game/training.h"
#include "schema/level_class.h"

namespace {

// Weeks of the year are counted from 0.
constexpr int kLastWeek = kWeeksPerYear - 1;

void GiveBirth(GameServer& server, int dam, int foal) {
  const GameJoins& db = server.Joins();
  const HorseTable& horses = db.horses;
  horses.stable.Set(foal, db.players.stable[kCareerPlayer]);
  horses.age.Set(foal, 0);
  horses.pregnant.Set(dam, false);
  horses.heavilyPregnant.Set(dam, false);
  horses.form.Set(dam, ClampToScale(horses.form[dam] / 2));
  // The dam loses a third of her full endurance, but keeps at least 1.
  horses.currentEndurance.Set(dam, std::max(1.0f, horses.currentEndurance[dam] - horses.endurance[dam] / 3));
  // The news is about the dam, and the foal is attached to the row that InformOfHorse returns.
  db.informations.secondHorse.Set(InformOfHorse(server, FormattedText::FoalBorn, dam), foal);
}

void AdvancePregnancy(GameServer& server, int foal) {
  const HorseTable& horses = server.Joins().horses;
  // Before birth this field counts the weeks of pregnancy; at birth it goes back to 0 and counts
  // the foal's life.
  int weeks = horses.weeksSinceBirthday[foal] + 1;
  if (weeks == kHeavyFromWeek) horses.heavilyPregnant.Set(horses.dam[foal], true);
  if (weeks == kBirthWeek) {
    GiveBirth(server, horses.dam[foal], foal);
    weeks = 0;
  }
  horses.weeksSinceBirthday.Set(foal, weeks);
  horses.ageInWeeks.Set(foal, weeks);
}

void DeclineWithAge(const HorseTable& horses, int horse, int age) {
  constexpr int kPrimeAge = 4;
  if (age <= kPrimeAge) return;
  for (const Field<float>* ability : {&horses.power, &horses.acceleration, &horses.endurance, &horses.resistance}) {
    // At age 6 each ability loses 2 * RandHalf() / kWeeksPerYear a week, with a draw of its own,
    // and none falls below 1.
    ability->Set(horse, std::max(1.0, (*ability)[horse] - (age - kPrimeAge) * RandHalf() / kWeeksPerYear));
  }
}

void CountDownBoarding(GameServer& server, int horse) {
  constexpr int kBoardingOver = -1;
  const HorseTable& horses = server.Joins().horses;
  horses.boardingWeeks.Add(horse, -1);
  if (horses.boardingWeeks[horse] != 0) return;
  // With -1 the horse no longer counts as boarded, and a finished stay differs from a count that
  // has just reached 0. RetireHorses deletes it by its status.
  horses.boardingWeeks.Set(horse, kBoardingOver);
  horses.status.Set(horse, HorseStatus::BoardingEnded);
  InformOfName(server, InformationType::Estate, FormattedText::BoardingEnded, horses.name[horse]);
}

void RunComputerHorse(GameServer& server, int horse, int age, int week) {
  constexpr int kWeeksBetweenWork = 3;
  constexpr int kYearsOfRacing = 8;
  const HorseTable& horses = server.Joins().horses;
  if (age >= kFirstTrainingAge) {
    const Activity activity = server.ChooseActivity(horse, TrainingStyle::Varied);
    // The activity is chosen each week but used only in weeks divisible by 3.
    if (week % kWeeksBetweenWork == 0) TrainComputerHorse(server, horse, activity);
  }
  if (week == kLastWeek && age >= RacingAge(horses.breed[horse]) + kYearsOfRacing) {
    horses.status.Set(horse, HorseStatus::Retiring);
  }
  // Computer horses start each week fully rested, whatever the work cost them.
  horses.currentEndurance.Set(horse, horses.endurance[horse]);
}

void AdvanceHorse(GameServer& server, int horse, int week) {
  const GameJoins& db = server.Joins();
  const HorseTable& horses = db.horses;
  const int age = horses.age[horse];
  horses.weeksSinceRace.Add(horse, 1);
  // An unborn foal leaves here, so it has no decline, level or value update.
  if (age == kUnbornAge) return AdvancePregnancy(server, horse);

  const int weeksSinceBirthday = horses.weeksSinceBirthday[horse] + 1;
  // Worked out before the care, which needs to know of the birthday, but stored only at the end of
  // the week.
  const bool birthday = weeksSinceBirthday >= kWeeksPerYear;
  DeclineWithAge(horses, horse, age);
  server.UpdateHorseLevel(horse, true);
  // Player 0 stands for the computer. A young horse of the player's that is neither boarded nor of
  // training age goes through none of the three branches.
  if (db.stables.player[horses.stable[horse]] == 0) {
    RunComputerHorse(server, horse, age, week);
  } else if (horses.boardingWeeks[horse] > 0) {
    CountDownBoarding(server, horse);
  } else if (age >= kFirstTrainingAge) {
    CareForHorse(server, horse, birthday);
  }

  // Clamped after the care, since an illness takes up to 40 off form, and before the value is
  // estimated.
  horses.form.Set(horse, ClampToScale(horses.form[horse]));
  horses.strain.Set(horse, ClampToScale(horses.strain[horse]));
  const int value = server.EstimateHorseValue(horse);
  horses.value.Set(horse, value);
  horses.highestValue.Set(horse, std::max(horses.highestValue[horse], value));
  horses.weeksSinceBirthday.Set(horse, birthday ? 0 : weeksSinceBirthday);
  horses.ageInWeeks.Add(horse, 1);
  // For racing, all horses grow a year older on the same day.
  if (week == kLastWeek) horses.age.Add(horse, 1);
}

Keys HorsesWithStatus(GameJoins& db, HorseStatus status) {
  HorseFilter filter = kEveryHorse;
  filter.status = status;
  return db.FilterHorses(filter);
}

void CreateReplacement(GameServer& server, int retired) {
  const HorseTable& horses = server.Joins().horses;
  const float inborn =
      (horses.initialPower[retired] + horses.initialEndurance[retired] + horses.initialAcceleration[retired]) / 3;
  // Turns DrawAbilities around: an inborn mean 1.5 band widths above the lowest start gives level
  // 2. The clamp catches means outside the bands.
  const int level = std::clamp(ToInt(std::ceil((inborn - kLowestBandStart) / kBandWidth)), 1, kTopLevel);
  const Breed breed = horses.breed[retired];
  // Enters at racing age as a newcomer, and so without gains.
  const int horse = server.CreateHorse(RacingAge(breed), breed, level, true);
  horses.stable.Set(horse, server.PickStableForHorse(level != kTopLevel));
  server.AssignParents(horse);
}

// The parents of the player's horses, born or not, stay on record.
void ForgetRetired(GameJoins& db, Keys retired) {
  Keys offspring = db.FilterHorses(kOwnAndBoardedHorses);
  for (const int foal : Where(db.horses.All(), db.horses.age, kUnbornAge)) offspring.push_back(foal);
  for (const int horse : offspring) {
    std::erase(retired, db.horses.sire[horse]);
    std::erase(retired, db.horses.dam[horse]);
  }
  DeleteHorses(db, retired);
}

}  // namespace

void AdvanceHorses(GameServer& server) {
  const int week = server.Joins().info.week.Get();
  for (const int horse : server.Joins().FilterHorses(kEveryHorse)) AdvanceHorse(server, horse, week);
}

void RetireHorses(GameServer& server) {
  constexpr int kRetirementsInTheNews = 5;
  GameJoins& db = server.Joins();
  const HorseTable& horses = db.horses;
  DeleteHorses(db, HorsesWithStatus(db, HorseStatus::BoardingEnded));

  // Collected before the loop below changes their status to Retired.
  const Keys retiring = HorsesWithStatus(db, HorseStatus::Retiring);
  for (const int horse : FirstOf(SortedBy(retiring, horses.gains, SortOrder::Descending), kRetirementsInTheNews)) {
    AnnounceName(server, NewsType::Retirement, FormattedText::HorseRetires, horses.name[horse]);
  }
  for (const int horse : retiring) {
    horses.status.Set(horse, HorseStatus::Retired);
    // Reads the retired horse's row, so it has to run before ForgetRetired.
    CreateReplacement(server, horse);
  }

  // Holds the horses just retired above as well as those that CelebrateBirthday marked, which get
  // no replacement.
  const Keys retired = HorsesWithStatus(db, HorseStatus::Retired);
  for (const int horse : Where(retired, horses.stable, kPlayerStable)) {
    InformOfName(server, InformationType::Horses, FormattedText::OwnHorseRetired, horses.name[horse]);
    server.SellHorse(horse);
  }
  ForgetRetired(db, retired);
}

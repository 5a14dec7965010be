/*
 * Creates foals from a dam and a sire, finds parents for horses outside the player's stable, and
 * marks the top stallions of a breed. CreateFoal books the dam's pregnancy before it makes the
 * foal and blends the parents' abilities. AssignParents ranks the outsiders by inborn ability
 * through the shared scratchScore field and leaves the search to AssignParentsFrom.
 */
#include "game/breeding.h"

#include "game/chance.h"
#include "game/common_rules.h"
#include "game/game_server.h"
#include "game/horse_plan.h"

namespace {

// The dam counts for more than the sire, each by how well it passes its qualities on.
double DamShare(double damTransmission, double sireTransmission) {
  constexpr double kDamWeight = 0.7;
  // Equal transmissions give the dam 0.7. With 0.2 against the sire's 0.7 she gets 0.14 / 0.35, or
  // 0.4. Two zeros fall back to 0.7 rather than divide by zero.
  const double total = damTransmission * kDamWeight + sireTransmission * (1 - kDamWeight);
  return total > 0 ? damTransmission * kDamWeight / total : kDamWeight;
}

// Little of what training added is passed on.
double HeritableAbility(double initial, double current) { return initial + (current - initial) * 0.05; }

void InheritAbilities(const HorseTable& horses, int foal, int dam, int sire) {
  const double damShare = DamShare(horses.transmission[dam], horses.transmission[sire]);
  const auto inherit = [&](const Field<float>& initial, const Field<float>& current) {
    const double fromParents = HeritableAbility(initial[dam], current[dam]) * damShare +
                               HeritableAbility(initial[sire], current[sire]) * (1 - damShare);
    // Each ability draws its own factor. A parent trained from 60 to 80 counts as 61, and the foal
    // starts with nothing gained by training.
    const double ability = RandWithinATenth() * fromParents;
    initial.Set(foal, ability);
    current.Set(foal, ability);
  };
  inherit(horses.initialPower, horses.power);
  inherit(horses.initialEndurance, horses.endurance);
  inherit(horses.initialAcceleration, horses.acceleration);
  horses.transmission.Set(foal, horses.transmission[RandUnit() > 0.5 ? dam : sire]);
}

}  // namespace

int GameServer::CreateFoal(int dam, int sire) {
  const HorseTable& horses = db_.horses;
  if (!horses.Has(dam) || !horses.Has(sire)) return 0;

  horses.pregnant.Set(dam, true);
  horses.heavyFromWeek.Set(dam, (db_.info.week.Get() + kHeavyFromWeek) % kWeeksPerYear);
  HorsePlan(db_, dam).SetWeeks(kHeavyFromWeek, kBirthWeek - 1, Activity::InFoal);
  CancelRaceEntries(db_, dam, kHeavyFromWeek, kBirthWeek);

  const int foal = CreateHorse(0, horses.breed[dam], std::min(horses.level[dam], horses.level[sire]));
  InheritAbilities(horses, foal, dam, sire);
  // The foal exists as a horse from the covering on. While it has this age, FoalsDue reads
  // weeksSinceBirthday as weeks of pregnancy and expects the birth once it stands at 47.
  horses.age.Set(foal, kUnbornAge);
  horses.weeksSinceBirthday.Set(foal, 0);
  horses.ageInWeeks.Set(foal, 0);
  horses.sire.Set(foal, sire);
  horses.dam.Set(foal, dam);
  InitHorsePlanning(foal);
  return foal;
}

void AssignParentsFrom(const HorseTable& horses, const Keys& ranked, size_t position) {
  constexpr int kYearsWithKnownParents = 5;
  constexpr int kYoungestParent = 3;
  const int horse = ranked[position];
  const int age = horses.age[horse];
  const Breed breed = horses.breed[horse];
  if (age >= RacingAge(breed) + kYearsWithKnownParents) return;

  const auto assign = [&](const Field<int>& parent, Sex sex) {
    // Parents are sought only further down the list, so they never rank above their offspring. A
    // horse of 4 needs parents of at least 7, and when none fits the field keeps what it had.
    const auto found = std::find_if(ranked.begin() + position + 1, ranked.end(), [&](int other) {
      return horses.breed[other] == breed && horses.age[other] >= age + kYoungestParent && horses.sex[other] == sex;
    });
    if (found != ranked.end()) parent.Set(horse, *found);
  };
  assign(horses.sire, Sex::Male);
  assign(horses.dam, Sex::Female);
}

void GameServer::AssignParents(int horse) {
  const HorseTable& horses = db_.horses;
  HorseFilter outsiders = kEveryHorse;
  outsiders.notOfStable = kPlayerStable;
  const Keys candidates = db_.FilterHorses(outsiders);
  for (const int other : candidates) {
    horses.scratchScore.Set(
        other, horses.initialPower[other] + horses.initialEndurance[other] + horses.initialAcceleration[other]);
  }
  const Keys ranked = SortedBy(candidates, horses.scratchScore, SortOrder::Descending);
  const auto found = std::find(ranked.begin(), ranked.end(), horse);
  if (found != ranked.end()) AssignParentsFrom(horses, ranked, found - ranked.begin());
}

void GameServer::UpdateOutsideStallions(Breed breed) {
  const HorseTable& horses = db_.horses;
  // Marks are cleared first, so a stallion that dropped in the ranking loses its own.
  for (const int horse : db_.FilterHorses({.breed = breed})) horses.topStallion.Set(horse, false);

  size_t perLevel = 4;
  for (int level = 1; level <= kTopLevel; ++level) {
    const Keys males = db_.FilterHorses({.level = level, .breed = breed, .sex = Sex::Male});
    const Keys ranked = SortedBy(males, horses.gains, SortOrder::Descending);
    // The quota carries over and never grows back: levels with 5, 2 and 6 males mark 4, 2 and 2.
    perLevel = std::min(perLevel, ranked.size());
    for (size_t i = 0; i < perLevel; ++i) horses.topStallion.Set(ranked[i], true);
  }
}

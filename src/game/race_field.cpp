/*
 * Fills a race with runners. FillRace reads the conditions of the race, draws its weather and
 * size, and enters suitable horses with free jockeys. On request it creates fillers for the places
 * still open, and finally it draws the starting grid over the complete field. Entries made
 * beforehand count towards the limits and take part in the grid. AddRaceEntry is the common way in
 * for horses found and horses created.
 */
#include "core/log.h"
#include "game/chance.h"
#include "game/common_rules.h"
#include "game/game_server.h"
#include "game/odds.h"
#include "race/simulation/race_rules.h"

namespace {

// What a race asks of its runners.
struct Conditions {
  // Read once, so that the steps below work from the same values. A race without a racecourse
  // counts as run in the home country, which then decides its rain, competition and number of
  // meetings.
  Conditions(const GameJoins& db, int race)
      : race(race),
        breed(db.calendar.breed[race]),
        group(db.calendar.group[race]),
        minAge(db.categories.minAge[db.calendar.category[race]]),
        maxAge(db.categories.maxAge[db.calendar.category[race]]),
        country(RacecourseOf(db, race) != 0 ? db.racecourses.country[RacecourseOf(db, race)] : HomeCountry(db)) {}

  int race;
  Breed breed;
  int group;
  int minAge;
  int maxAge;
  int country;
};

int SeasonalWetness(int week) {
  constexpr std::pair<int, int> kUpToWeek[] = {{8, 70}, {16, 50}, {25, 30}, {34, 10}, {43, 30}};
  // The first match wins, so the weeks must ascend. Week 8 still gives 70 and week 9 gives 50;
  // weeks after 43 fall through to the last return.
  for (const auto& [lastWeek, wetness] : kUpToWeek) {
    if (week <= lastWeek) return wetness;
  }
  return 50;
}

double DrawHeaviness(double weather, int surface) {
  constexpr double kSoakedHeaviness[] = {100, 50, 30};
  // Surfaces count from 1. With weather 0.5, surface 2 draws between 0 and 25, while a surface
  // outside the table takes the weather itself.
  return IsIndexOf(surface - 1, kSoakedHeaviness) ? weather * kSoakedHeaviness[surface - 1] * RandUnit() : weather;
}

double DrawWind() {
  // About 2.83, so that the two components at their extremes together make a wind of strength 4.
  const double strongest = 4 * std::sqrt(0.5);
  return -strongest + RandUnit() * 2 * strongest;
}

void DrawWeather(const GameJoins& db, const Conditions& conditions, int meetingRace) {
  const double wetness =
      SeasonalWetness(db.calendar.week[conditions.race]) + 10.0 * db.countries.rainfall[conditions.country];
  // The clamp keeps the weather between 0 and 1, which DrawHeaviness relies on for its scale.
  const double weather = std::clamp(RandScaled(0.000000122074, 0.008) * wetness, 0.0, 1.0);
  db.meetingRaces.weather.Set(meetingRace, weather);
  const Field<int>& surfaces = conditions.breed == Breed::Trot ? db.surfaces.trot : db.surfaces.gallop;
  db.calendar.heaviness.Set(conditions.race, DrawHeaviness(weather, surfaces[db.calendar.surface[conditions.race]]));
  db.meetingRaces.windX.Set(meetingRace, DrawWind());
  db.meetingRaces.windZ.Set(meetingRace, DrawWind());
}

int DrawFieldSize(const GameJoins& db, const Conditions& conditions) {
  // A prestige of 40 adds 3. With a competition of 60 the usual part is 4 + 3 = 7, and the draw
  // adds 0 to 5 more, up to the limit of runners.
  const int forPrestige = RoundToInt(db.calendar.prestige[conditions.race] * 0.05 + 1);
  const int usual =
      conditions.group == kTopLevel ? 9 : 4 + RoundToInt(db.countries.competition[conditions.country] * 0.05);
  return std::min(kMaxRunners, RandBelow(6) + forPrestige + usual);
}

// The fewer meetings a country holds, the more horses come to each. One that holds none draws the usual seven.
int DrawHorsesWanted(const GameJoins& db, const Conditions& conditions) {
  constexpr double kUsual = 7;
  const Field<int>& meetings =
      conditions.breed == Breed::Trot ? db.countries.trotMeetings : db.countries.gallopMeetings;
  const int percent = meetings[conditions.country];
  // The mean of the draw is 3.5 / (0.01 * percent). At 25 percent that is 14: the extreme is 7 -
  // (7 - 14) * 2 = 21, and the draw lies between 7 and 21. At 100 percent it lies between 0 and 7.
  // Zero is kept out of the division.
  const double extreme = percent > 0 ? kUsual - (kUsual - 3.5 / (0.01 * percent)) * 2 : kUsual;
  return RoundToInt(extreme + RandUnit() * (kUsual - extreme));
}

HorseFilter FitHorses(const GameJoins& db, const Conditions& conditions) {
  constexpr int kWeeksOfRecovery = 3;
  // The age limits of the filter leave out their own value, so they are set one year outside the
  // range allowed.
  HorseFilter filter{.breed = conditions.breed,
                     .ageAbove = conditions.minAge - 1,
                     .ageBelow = conditions.maxAge + 1,
                     .weeksSinceRaceAbove = kWeeksOfRecovery};
  // In a career the player's horses are not entered on his behalf.
  if (db.info.type.Get() == GameType::Career) filter.notOfStable = kPlayerStable;
  return filter;
}

Keys NotYetEntered(const GameJoins& db, Keys horses) {
  // Looks at the entries of all races, so a horse entered elsewhere is left out too.
  for (const int entry : db.entries.All()) std::erase(horses, db.entries.horse[entry]);
  return horses;
}

// Races that nobody watches go by what a horse can do, and the others by what it has won.
Keys QualifiedHorses(GameJoins& db, const Conditions& conditions, bool simulated) {
  HorseFilter filter = FitHorses(db, conditions);
  if (!simulated) {
    filter.gainsAbove = db.calendar.minGains[conditions.race];
    filter.gainsBelow = db.calendar.maxGains[conditions.race];
  }
  Keys horses = NotYetEntered(db, db.FilterHorses(filter));
  if (simulated) {
    std::erase_if(horses, [&](int horse) { return AbilityLevel(MeanAbility(db.horses, horse)) != conditions.group; });
  }
  return horses;
}

// Half of the field are horses that need a race, a quarter the ablest and a quarter the richest.
Keys PickMixedField(const HorseTable& horses, Keys candidates, int wanted) {
  // The score goes through a scratch field because SortedBy ranks by a field. Whatever that field
  // held is overwritten.
  for (const int horse : candidates) horses.scratchScore.Set(horse, MeanAbility(horses, horse));
  Keys field;
  // The size is a running total, not a share: with 12 wanted, the calls fill up to 6, 9 and 12.
  // Chosen horses leave the candidates before the next call sorts them, so none is picked twice.
  const auto fillUpTo = [&](int size, const Keys& ranked) {
    for (const int horse : FirstOf(ranked, size - field.size())) {
      field.push_back(horse);
      std::erase(candidates, horse);
    }
  };
  fillUpTo(RoundToInt(0.5 * wanted), SortedBy(candidates, horses.seasonGains));
  fillUpTo(RoundToInt(0.75 * wanted), SortedBy(candidates, horses.scratchScore, SortOrder::Descending));
  fillUpTo(wanted, SortedBy(candidates, horses.gains, SortOrder::Descending));
  return field;
}

Keys PickHorses(GameJoins& db, const Conditions& conditions, int wanted, bool simulated) {
  Keys candidates = QualifiedHorses(db, conditions, simulated);
  if (std::ssize(candidates) < wanted) {
    HorseFilter relaxed = FitHorses(db, conditions);
    relaxed.level = conditions.group;
    // Replaces the candidates instead of adding to them: gains no longer matter, only that the
    // level is that of the race. The result can still be too short, and fillers may then make up
    // the field.
    candidates = NotYetEntered(db, db.FilterHorses(relaxed));
    const int missing = wanted - std::ssize(candidates);
    if (missing > 0) LogPrintf("Cuis pauvre en chevaux mon bon monsieur, man manque %i\n", missing);
  } else if (!simulated) {
    return PickMixedField(db.horses, candidates, wanted);
  }
  return FirstOf(SortedBy(candidates, db.horses.seasonGains), wanted);
}

void EnterWithJockeys(GameServer& server, const Conditions& conditions, const Keys& horses) {
  GameJoins& db = server.Joins();
  // The flags are rebuilt from nothing: first everyone is free, then the jockeys of existing
  // entries are taken out. The other order would free them again.
  for (const int jockey : db.jockeys.All()) db.jockeys.free.Set(jockey, true);
  for (const int entry : db.entries.All()) db.jockeys.free.Set(db.entries.jockey[entry], false);
  Keys freeJockeys = db.FilterFreeJockeys();
  for (const int horse : horses) {
    const int jockey =
        freeJockeys.empty() ? server.CreateJockey(conditions.group, false, false) : PickFrom(freeJockeys);
    // The list is a copy that AddRaceEntry does not change, so a jockey has to be struck from it
    // here to ride only once.
    std::erase(freeJockeys, jockey);
    server.AddRaceEntry(conditions.race, horse, jockey, false);
  }
}

void EnterFiller(GameServer& server, const Conditions& conditions, int age) {
  const GameJoins& db = server.Joins();
  const int horse = server.CreateHorse(age, conditions.breed, conditions.group);
  // Starts after the player's stable, so a filler does not land there. It must be set before the
  // entry is added, because AddRaceEntry copies the stable from the horse.
  db.horses.stable.Set(horse, RandFromTo(kPlayerStable + 1, db.stables.Count()));
  server.AddRaceEntry(conditions.race, horse, server.CreateJockey(conditions.group, false, true), true);
}

void EnterFillers(GameServer& server, const Conditions& conditions, int count) {
  const double distance = server.Joins().calendar.distanceClass[conditions.race] / 9.0;
  // An age weighs more the further its ratio lies from the distance. For ages 2 to 4 and distance
  // class 9 the weights are 0, 0.5 and 1, so 6 fillers are shared out as 0, 2 and 4.
  const auto weight = [&](int age) { return std::abs(Ratio(age, conditions.maxAge - conditions.minAge) - distance); };
  double totalWeight = 0;
  for (int age = conditions.minAge; age <= conditions.maxAge; ++age) totalWeight += weight(age);

  int left = count;
  for (int age = conditions.minAge; left > 0; ++age) {
    // Rounded shares may not add up to the count. The minimum stops them from exceeding it, and
    // the highest age takes what remains, which also ends the loop.
    const int share =
        age < conditions.maxAge ? std::min(left, RoundToInt(count * Ratio(weight(age), totalWeight))) : left;
    for (int i = 0; i < share; ++i) EnterFiller(server, conditions, age);
    left -= share;
  }
}

// In harness races, horses with a handicap line up behind all the others.
void DrawStartingGrid(GameServer& server, int race, const Keys& field) {
  constexpr float kNoTimeYet = kRaceTimeLimit * 1000;
  const GameJoins& db = server.Joins();
  const EntryTable& entries = db.entries;
  const RaceType type = db.calendar.raceType[race];
  const bool handicapRace = db.calendar.conditions[race] == RaceConditions::Handicap;
  for (const int entry : field) {
    const int handicap = handicapRace ? server.RateHorseForRace(race, entries.horse[entry], type) : 0;
    entries.time.Set(entry, kNoTimeYet);
    entries.kmTime.Set(entry, kNoTimeYet);
    entries.handicap.Set(entry, handicap);
    // Holds a random sort key for now. Twice kRandMax puts a handicapped harness horse behind any
    // key without that addition; the loop below then replaces the keys with slots from 1.
    entries.gridSlot.Set(entry, Rand() + (handicap != 0 && type == RaceType::HarnessTrot ? 2 * kRandMax : 0));
  }
  int slot = 0;
  for (const int entry : SortedBy(field, entries.gridSlot)) entries.gridSlot.Set(entry, ++slot);
}

}  // namespace

void GameServer::FillRace(int race, int meetingRace, bool withFillers, bool simulated) {
  const Conditions conditions(db_, race);
  DrawWeather(db_, conditions, meetingRace);
  const int fieldSize = DrawFieldSize(db_, conditions);
  const int entered = db_.FilterEntriesByRace(race).size();
  // Existing entries use up room, and a race that is already full asks for 0 horses instead of a
  // negative number.
  const int wanted = std::max(0, std::min(DrawHorsesWanted(db_, conditions), kMaxRunners - entered));

  const Keys horses = PickHorses(db_, conditions, wanted, simulated);
  EnterWithJockeys(*this, conditions, horses);
  // The count can be negative, since more horses may come than the field size drawn. EnterFillers
  // then adds none.
  if (withFillers) EnterFillers(*this, conditions, fieldSize - entered - std::ssize(horses));

  // Read again, as the entries added above belong to the field.
  const Keys field = db_.FilterEntriesByRace(race);
  db_.meetingRaces.fieldSize.Set(meetingRace, field.size());
  DrawStartingGrid(*this, race, field);
}

int GameServer::RateHorseForRace(int race, int horse, RaceType type) {
  constexpr int kMetresBehind = 25;
  const double gains = db_.horses.gains[horse];
  const double lowest = db_.calendar.minGains[race];
  const double highest = db_.calendar.maxGains[race];
  if (type == RaceType::HarnessTrot) return gains < (lowest + highest) / 2 ? 0 : kMetresBehind;
  // With gains allowed from 0 to 100000, a horse that has won 60000 gets 0.6 * 6.6667 - 1, which
  // is 3. The lowest 15 percent of the range stays at 0.
  return ToInt(std::max(0.0, Ratio(std::max(0.0, gains - lowest), highest - lowest) * 6.6667 - 1));
}

int GameServer::AddRaceEntry(int race, int horse, int jockey, bool filler) {
  const EntryTable& entries = db_.entries;
  const int entry = entries.Add();
  entries.race.Set(entry, race);
  entries.horse.Set(entry, horse);
  entries.stable.Set(entry, db_.horses.stable[horse]);
  entries.jockey.Set(entry, jockey);
  entries.filler.Set(entry, filler);
  // The lists have to exist before odds and ranks are written into them by index.
  ResetEntryLists(entries, entry);
  db_.jockeys.free.Set(jockey, false);
  return entry;
}

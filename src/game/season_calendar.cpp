/*
 * Builds the country's racing season out of the weekly patterns at the head of the calendar. Each
 * pattern is tried in every quarter by the gallop circuit and the trot circuit, and a circuit that
 * holds the meeting gets seven copied races for each group below the top. The copies are then
 * overwritten in place with their purse, gains window and course. One running meeting number
 * passes through the whole build, and the patterns are deleted last because the copies are made
 * from them.
 */
#include "game/season_calendar.h"

#include "game/chance.h"
#include "game/common_rules.h"

namespace {

constexpr int kWeeksPerQuarter = 13;
constexpr int kCategoriesPerBreed = 7;
constexpr int kFeaturedCategories = 4;
// Races over obstacles have categories of their own, this far above those of the flat.
constexpr int kObstacleCategoryOffset = 100;

// One breed's racing in the country.
struct Circuit {
  Breed breed;
  double meetingRate;
  int pursePercent;
  int weeksCounted = 0;
  int weeksHeld = 0;

  // Spreads the meetings evenly over the weeks that are asked about.
  bool HoldsNextMeeting() {
    // A rate of zero needs its own test, since a share of 0 would pass the comparison. With a rate
    // of 0.5 and 1 of 2 weeks held, 0.5 passes; next, 2 of 3 fails, and then 2 of 4 passes again.
    const bool held = meetingRate != 0 && Ratio(weeksHeld, weeksCounted) <= meetingRate;
    weeksHeld += held;
    ++weeksCounted;
    return held;
  }
};

bool IsInWinterBreak(int week) { return week >= 44 || week <= 4; }

RaceType RaceTypeOf(Breed breed, bool variant) {
  if (breed == Breed::Gallop) return variant ? RaceType::Obstacles : RaceType::Flat;
  return variant ? RaceType::MountedTrot : RaceType::HarnessTrot;
}

// With limits of 1000 and 10000, 100 percent, prestige 50 and luck 1, the range is 9000, tens is
// 450 and the purse 5500. A low percentage can make the range negative, and the clamp then gives
// the lowest purse.
void DrawPurse(const GameJoins& db, int race, int group, int pursePercent) {
  const CalendarTable& calendar = db.calendar;
  const double lowest = db.purses.lowest[group];
  const double highest = db.purses.highest[group];
  const double variation = calendar.purseVariation[race];
  const double luck = 1 - variation + RandUnit() * 2 * variation;
  const double range = highest * pursePercent / 100 - lowest;
  const double tens = std::round(calendar.prestige[race] * range * luck * 0.001);
  calendar.purse.Set(race, ToInt(std::min(highest, std::max(lowest, lowest + 10 * tens))));
}

// The great races are open to the whole group; a lesser one takes horses whose gains match its prestige.
void DrawGainsWindow(const GameJoins& db, int race, int group) {
  const CalendarTable& calendar = db.calendar;
  const int prestige = calendar.prestige[race];
  double lowest = db.levelCeilings.maxGains[group - 1];
  double highest = db.levelCeilings.maxGains[group];
  if (prestige < 80) {
    // Ceilings of 10000 and 50000 with prestige 40 give 26000. This is fixed first because both
    // bounds are then replaced by multiples of it.
    const double typical = lowest + prestige * (highest - lowest) / 100;
    highest = RandScaled(0.0000167852, 1.05) * typical;
    lowest = prestige > 10 ? RandScaled(0.0000106815, 0.5) * typical : 0;
  }
  calendar.minGains.Set(race, ToInt(lowest));
  calendar.maxGains.Set(race, ToInt(highest));
}

void SetCourse(const GameJoins& db, int race, Breed breed, int categoryIndex) {
  const CalendarTable& calendar = db.calendar;
  const bool gallop = breed == Breed::Gallop;
  const int category = categoryIndex + 1 + (gallop ? 0 : kCategoriesPerBreed);
  // The copied row still holds a variant code and a surface index here. The writes below replace
  // both with final values, so this may run only once per race.
  const RaceType type = RaceTypeOf(breed, CodeOf(calendar.raceType[race]) != 0);
  const int distanceClass = std::clamp(calendar.distanceClass[race], 0, db.categories.distances.size() - 1);
  calendar.raceType.Set(race, type);
  calendar.category.Set(race, category + (type == RaceType::Obstacles ? kObstacleCategoryOffset : 0));
  // Looked up without the obstacle offset: index 2 is category 3 on the flat and 103 over
  // obstacles, but both read column 3.
  calendar.distance.Set(race, db.categories.distances[distanceClass][category]);
  calendar.surface.Set(race, (gallop ? db.surfaces.gallop : db.surfaces.trot)[calendar.surface[race]]);
  calendar.track.Set(race, (gallop ? calendar.gallopTracks : calendar.trotTracks)[0][race]);
  if (categoryIndex < kFeaturedCategories) calendar.conditions.Set(race, RaceConditions::Featured);
}

// A meeting for each group below the top one, whose races are ready-made.
void CreateMeetings(const GameJoins& db, int pattern, int week, const Circuit& circuit, int& lastMeeting) {
  const CalendarTable& calendar = db.calendar;
  for (int group = 1; group < kTopLevel; ++group) {
    ++lastMeeting;
    for (int categoryIndex = 0; categoryIndex < kCategoriesPerBreed; ++categoryIndex) {
      const int race = calendar.AddCopyOf(pattern);
      calendar.meeting.Set(race, lastMeeting);
      calendar.week.Set(race, week);
      calendar.group.Set(race, group);
      calendar.raceName.Set(race, db.raceNames.value.AtIndex(week));
      calendar.raceNamePrefix.Set(race, db.raceNamePrefixes.value.AtIndex(calendar.week[pattern]));
      DrawPurse(db, race, group, circuit.pursePercent);
      DrawGainsWindow(db, race, group);
      SetCourse(db, race, circuit.breed, categoryIndex);
    }
  }
}

}  // namespace

void CreateSeasonCalendar(const GameJoins& db) {
  const CountryTable& countries = db.countries;
  const int country = HomeCountry(db);
  Circuit circuits[] = {{Breed::Gallop, countries.gallopMeetings[country] * 0.01, countries.gallopPurses[country]},
                        {Breed::Trot, countries.trotMeetings[country] * 0.01, countries.trotPurses[country]}};
  int lastMeeting = 0;
  for (const int event : db.calendar.All()) db.calendar.meeting.Set(event, ++lastMeeting);

  const Keys patterns = FirstOf(db.calendar.All(), kWeeksPerQuarter);
  for (const int pattern : patterns) {
    for (int quarterStart = 0; quarterStart < kWeeksPerYear; quarterStart += kWeeksPerQuarter) {
      const int week = db.calendar.week[pattern] + quarterStart;
      // Skipped before the circuits are asked, so weeks in the break do not count towards their
      // share.
      if (countries.winterBreak[country] && IsInWinterBreak(week)) continue;
      for (Circuit& circuit : circuits) {
        if (circuit.HoldsNextMeeting()) CreateMeetings(db, pattern, week, circuit, lastMeeting);
      }
    }
  }
  db.calendar.Delete(patterns);
}

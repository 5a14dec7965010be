/*
 * Holds rules on horses' abilities, their deletion and race entries, along with look-ups of home,
 * plots and staff and helpers that add messages. The functions keep no state: they read and write
 * the tables handed to them. Look-ups of a single row give its key, and the message helpers return
 * the new row so that the caller can fill in more of it.
 */
#include "game/common_rules.h"

#include "game/game_server.h"
#include "schema/level_class.h"

double MeanAbility(const HorseTable& horses, int horse) {
  // The factor is a little under a third, so three abilities of 60 give just under 60. A horse
  // exactly on a threshold by its abilities can thus fall below it.
  return (double{horses.power[horse]} + horses.endurance[horse] + horses.acceleration[horse]) * 0.33333299;
}

int AbilityLevel(double meanAbility) { return std::min(GetLevelClass(meanAbility), kTopLevel); }

double FractionOfBand(double meanAbility, int level) {
  constexpr double kTopBandWidth = 22;
  const double bandStart = kLowestBandStart + (level - 1.0) * kBandWidth;
  // Ability below the band counts as 0, but nothing caps the result at 1. In the top band, 11
  // points above its start give 0.5.
  return std::max(0.0, meanAbility - bandStart) / (level == kTopLevel ? kTopBandWidth : kBandWidth);
}

double StrainRatio(const HorseTable& horses, int horse) {
  // The floor of 1 keeps a resistance of 0 from dividing by zero.
  return horses.strain[horse] / std::max(1.0, double{horses.resistance[horse]});
}

void FitKnownEquipment(const HorseTable& horses, int horse) {
  const int knowledge = horses.knowledge[horse];
  // The steps add up: knowledge 8 fits companion and blinkers but leaves the earplugs as they
  // were.
  if (knowledge >= 7) horses.companion.Set(horse, horses.preferredCompanion[horse]);
  if (knowledge >= 8) horses.blinkers.Set(horse, horses.preferredBlinkers[horse]);
  if (knowledge >= 9) horses.earplugs.Set(horse, horses.preferredEarplugs[horse]);
}

void DeleteHorses(GameJoins& db, const Keys& horses) {
  if (horses.empty()) return;
  // The horses must go first, since the clean-up below finds stale rows by asking which horses
  // still exist.
  db.horses.Delete(horses);

  const auto namingNoHorse = [&](Keys rows, const Field<int>& horse) {
    // Drops the rows that name no horse or an existing one, leaving those whose horse is gone.
    std::erase_if(rows, [&](int row) { return horse[row] == 0 || db.horses.Has(horse[row]); });
    return rows;
  };
  const auto forget = [&](const GameTable& table, const Field<int>& horse) {
    for (const int row : namingNoHorse(table.All(), horse)) horse.Set(row, 0);
  };
  // Offspring and calendar events outlive the horse, so only their reference is set to 0. Planning
  // and agenda rows are deleted whole.
  forget(db.horses, db.horses.sire);
  forget(db.horses, db.horses.dam);
  for (const Field<int>& placed : db.calendar.placedHorses) forget(db.calendar, placed);
  db.planning.Delete(namingNoHorse(db.planning.All(), db.planning.horse));
  db.agenda.Delete(namingNoHorse(db.agenda.All(), db.agenda.horse));
}

int WeeksUntil(const GameJoins& db, int event) {
  // From week 50, an event of week 2 gives -48 and so 4 weeks; one of the current week gives 0.
  const int weeks = db.calendar.week[event] - db.info.week.Get();
  return weeks < 0 ? weeks + kWeeksPerYear : weeks;
}

Keys RaceEntriesInAgenda(const GameJoins& db, int horse) {
  return Where(Where(db.agenda.All(), db.agenda.horse, horse), db.agenda.type, EventType::Race);
}

Keys CancelRaceEntries(GameJoins& db, int horse, int firstWeekAhead, int lastWeekAhead) {
  Keys races;
  // The loop runs over a separate list of keys, so deleting agenda rows does not disturb it.
  for (const int entry : RaceEntriesInAgenda(db, horse)) {
    const int weeks = WeeksUntil(db, db.agenda.event[entry]);
    if (weeks < firstWeekAhead || weeks > lastWeekAhead) continue;
    // The race has to be read before its agenda row is deleted. Both ends of the range of weeks
    // are included.
    races.push_back(db.agenda.event[entry]);
    db.agenda.Delete(entry);
  }
  return races;
}

int RacecourseOf(const GameJoins& db, int race) { return db.tracks.racecourse[db.calendar.track[race]]; }

int HomeLocation(const GameJoins& db) {
  constexpr int kLocationWithoutPlayers = 3;
  return db.players.Count() > 0 ? db.players.location.AtIndex(0) : kLocationWithoutPlayers;
}

int HomeCountry(const GameJoins& db) { return db.locations.country[HomeLocation(db)]; }

Keys BuiltPlots(const GameJoins& db) {
  Keys plots = db.plots.All();
  std::erase_if(plots, [&](int plot) { return db.plots.building[plot] == 0; });
  return plots;
}

int FindStaffMember(GameJoins& db, StaffType type) {
  const Keys members = Where(db.FilterStaffByPlayer(kCareerPlayer), db.staff.type, type);
  return members.empty() ? 0 : members.back();
}

const Field<float>& SkillAt(const StaffTable& staff, Activity activity) {
  // The skill columns start at Rest, which has index 0, so an activity coded before Rest must not
  // be passed.
  return staff.skills[CodeOf(activity) - CodeOf(Activity::Rest)];
}

int InformOfHorse(GameServer& server, FormattedText text, int horse) {
  const int information = server.AddInformation(InformationType::Horses, text);
  server.Joins().informations.horse.Set(information, horse);
  return information;
}

int InformOfName(GameServer& server, InformationType type, FormattedText text, const std::string& name) {
  const int information = server.AddInformation(type, text);
  server.Joins().informations.name.Set(information, name);
  return information;
}

int AnnounceName(GameServer& server, NewsType type, FormattedText text, const std::string& name) {
  const int news = server.AddNews(type, text);
  server.Joins().news.strings[0].Set(news, name);
  return news;
}

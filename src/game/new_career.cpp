/*
 * Fills a new game database with either a career or a cup, starting from GenerateNewGame. Both
 * move the racecourses to the home country and create stables, then horses to put in them. A
 * career also gets staff, pedigrees and jockeys, and a simulated year of racing that gives horses
 * and stables a past before the first sale is prepared. A cup instead enters its players in the
 * races and then strips the database down to what those races use. The steps build on one
 * another's rows, so their order matters.
 */
#include "database/database_manager.h"
#include "game/breeding.h"
#include "game/chance.h"
#include "game/common_rules.h"
#include "game/game_server.h"
#include "game/odds.h"
#include "game/season_calendar.h"
#include "script/message.h"

namespace {

constexpr int kStables = 150;
constexpr int kHorsesPerStable = 12;

// The message runs script code while creation is still under way. A career reports 0, 0.05 and
// 0.1, then 0.15 to 0.75 during the simulated year.
void ReportProgress(GameServer& server, float progress) {
  server.SendToRoot(VM_CMessage("Loading", server.Joins().Text(LocalText::CreatingCareer), progress));
}

void RaiseExistingBuildings(const GameJoins& db, int location) {
  const LocationTable& locations = db.locations;
  // The list of built plots ends at its first zero or at the last column.
  for (int i = 0; i < locations.builtPlots.size() && locations.builtPlots[i][location] != 0; ++i) {
    const int first = locations.builtPlots[i][location];
    // Boxes spread over consecutive plots, one for each full kPlacesPerBoxBuilding places. With
    // places for three buildings and a first plot of 4, plots 4, 5 and 6 are raised. Other
    // buildings take one plot.
    const int count =
        db.plots.type[first] == BuildingType::Boxes ? locations.boxPlaces[location] / kPlacesPerBoxBuilding : 1;
    for (int plot = first; plot < first + count; ++plot) {
      // A plot's building levels have consecutive keys, so the level is added to the key of the
      // first.
      db.plots.building.Set(plot, db.plots.firstLevel[plot] + locations.builtLevels[i][location]);
    }
  }
}

// Those who practise nearby charge a fifth less.
void DiscountLocalServices(const GameJoins& db, int location) {
  const OutsideStaffTable& staff = db.outsideStaff;
  for (const int member : staff.All()) {
    const OutsideStaffType type = staff.type[member];
    const bool servesStables = type == OutsideStaffType::Osteopath || type == OutsideStaffType::Farrier;
    if ((servesStables && db.locations.stableService[location] != LocalText::None) ||
        (type == OutsideStaffType::Vet && db.locations.vetService[location] != LocalText::None)) {
      // A fee of 50 becomes 40. The new fee replaces the old one, so a second pass would discount
      // it again.
      staff.fee.Set(member, ToInt(staff.fee[member] * 4.0 / 5));
    }
  }
}

// Pays for the location, then adapts prices, buildings and fees to it. Prices are overwritten in
// place, so this may run only once for a database.
void SettleAtLocation(GameServer& server) {
  const GameJoins& db = server.Joins();
  const int location = HomeLocation(db);
  server.MoveMoney(-db.locations.price[location], nullptr, kCareerPlayer);
  const double costPercent = db.countries.buildingCosts[HomeCountry(db)];
  for (const int building : db.buildings.All()) {
    // The country's cost is a percentage: at 110 a building of 2000 comes to 2200.
    db.buildings.price.Set(building, ToInt(db.buildings.price[building] * costPercent / 100));
  }
  RaiseExistingBuildings(db, location);
  DiscountLocalServices(db, location);
}

void CreateJobSeekers(GameServer& server) {
  constexpr std::pair<StaffType, int> kSeekers[] = {
      {StaffType::Lad, 25}, {StaffType::Maintenance, 15}, {StaffType::Secretary, 10}};
  for (const auto& [type, count] : kSeekers) {
    for (int i = 0; i < count; ++i) server.CreateStaffMember(type);
  }
}

// The first ten courses are for trot and the next ten for gallop, which takes the first towns where there is no trot.
void MoveRacecoursesHome(const GameJoins& db) {
  constexpr int kTrotCourses = 10;
  const RacecourseTable& courses = db.racecourses;
  const int country = HomeCountry(db);
  for (int index = 0; index < courses.Count(); ++index) {
    const int course = courses.KeyAt(index);
    // National courses keep their own country and town.
    if (courses.kind[course] == RacecourseKind::National) continue;
    const bool movesUp = courses.kind[course] == RacecourseKind::Gallop && db.countries.trotMeetings[country] == 0;
    // Courses take towns by index. A gallop course at index 12 normally gets town 12, but town 2
    // in a country without trot meetings.
    const int town = movesUp ? index - kTrotCourses : index;
    courses.country.Set(course, country);
    // An index outside the town list leaves the course's town as it was, though its country has
    // changed.
    if (IsIndexOf(town, db.countries.towns)) courses.town.Set(course, db.countries.towns[town][country]);
  }
}

// The jacket, sleeves and cap all pick from the same three colours, which keeps the outfit
// matched. The three draws may coincide, so a stable can end up with fewer colours.
void DrawSilks(const GameJoins& db, int stable) {
  constexpr int kColors = 18;
  int colors[3];
  for (int& color : colors) color = RandFromTo(1, kColors);
  int part = 0;
  for (const GameTable* patterns : {&db.jacketPatterns, &db.sleevePatterns, &db.capPatterns}) {
    db.stables.backgroundColors[part].Set(stable, colors[RandBelow(std::size(colors))]);
    db.stables.patternColors[part].Set(stable, colors[RandBelow(std::size(colors))]);
    db.stables.patterns[part].Set(stable, RandFromTo(1, patterns->Count()));
    ++part;
  }
}

void CreateStables(GameServer& server) {
  constexpr int kNationalStables = 120;
  const GameJoins& db = server.Joins();
  for (int i = 0; i < kStables; ++i) {
    const int stable = db.stables.Add();
    // Names start again from the first when there are fewer names than stables: with 40 names, the
    // 41st stable repeats the first. The maximum avoids a remainder by zero when the list is
    // empty.
    db.stables.name.Set(stable, db.stableNames.value.AtIndex(i % std::max(1, db.stableNames.Count())));
    db.stables.owner.Set(stable, server.MakeHumanName());
    // The first 120 stables are national and the other 30 are not, the split that
    // PickStableForHorse chooses by.
    db.stables.national.Set(stable, i < kNationalStables);
    DrawSilks(db, stable);
  }
}

// Makes 360 horses for each level, 180 of each breed, then hands them out twelve to a stable. A
// career starts after the player's stable and so leaves it empty, while a cup starts with it.
void CreateHorses(GameServer& server, int firstStable) {
  constexpr int kHorsesOfAKind = 20;
  constexpr int kAges = 9;
  for (int level = 1; level <= kTopLevel; ++level) {
    for (const Breed breed : {Breed::Gallop, Breed::Trot}) {
      // The remainder cycles through nine ages from the breed's racing age, giving twenty horses
      // of each.
      for (int i = 0; i < kHorsesOfAKind * kAges; ++i) server.CreateHorse(RacingAge(breed) + i % kAges, breed, level);
    }
  }
  for (int i = 0; i < kStables * kHorsesPerStable; ++i) {
    // Horses are addressed by key, counted from 1: keys 1 to 12 go to the first stable and 13 to
    // 24 to the next. CreateCareer clears the horse table beforehand. Neighbouring keys were made
    // together, so a stable's horses tend to share level and breed.
    server.Joins().horses.stable.Set(i + 1, firstStable + i / kHorsesPerStable);
  }
}

void CreatePedigrees(const HorseTable& horses) {
  // Ranked once for the whole population, so all horses choose parents from the same order.
  const Keys ranked = SortedBy(horses.All(), horses.scratchScore, SortOrder::Descending);
  for (size_t position = 0; position < ranked.size(); ++position) AssignParentsFrom(horses, ranked, position);
}

void CreateJockeys(GameServer& server) {
  constexpr int kJockeysPerLevel = 20;
  server.Joins().jockeys.Clear();
  // Twenty jockeys for each level: indices 0 to 19 are level 1, and 20 starts level 2.
  for (int i = 0; i < kTopLevel * kJockeysPerLevel; ++i) server.CreateJockey(1 + i / kJockeysPerLevel, false, false);
}

void CreateCareer(GameServer& server) {
  constexpr size_t kLastSale = 3;
  GameJoins& db = server.Joins();
  ReportProgress(server, 0);
  SettleAtLocation(server);
  CreateSeasonCalendar(db);
  CreateJobSeekers(server);
  MoveRacecoursesHome(db);
  CreateStables(server);
  ReportProgress(server, 0.05f);

  // Old horses go before the new ones are made, because CreateHorses assigns stables by keys from
  // 1. Pedigrees need the complete population.
  db.ClearHorseTable();
  CreateHorses(server, kPlayerStable + 1);
  CreatePedigrees(db.horses);
  CreateJockeys(server);
  ReportProgress(server, 0.1f);

  server.WrapCalendarWeeks();
  server.SimulateHistoryYear();
  ReportProgress(server, 0.75f);

  // Each sale's horses are made when the sale before it ends.
  const Keys sales = db.FilterCalendar({.type = EventType::Sale});
  // Index 3 is the fourth sale in the list. Treating its week as current closes that sale and
  // makes the horses for the one its nextSale names. With fewer than four sales nothing is
  // prepared.
  if (sales.size() > kLastSale) server.UpdateSaleCalendar(db.calendar.week[sales[kLastSale]]);
  server.UpdateAds(true);
  server.UpdateStableValues();
}

void ChooseCup(const GameJoins& db, int cup) {
  constexpr int kFirstCupRace = 10000;
  Keys careerEvents = db.calendar.All();
  // Events with keys from 10000 up belong to cups and stay; the rest of the calendar is deleted.
  std::erase_if(careerEvents, [](int event) { return event >= kFirstCupRace; });
  db.calendar.Delete(careerEvents);

  db.info.cup.Set(cup);
  int meetingRace = 0;
  for (const int row : Where(db.cupRaces.All(), db.cupRaces.cup, cup)) {
    // Slots start at 1, so the cup's first row goes into slot 1.
    db.meetingRaces.race.Set(++meetingRace, db.cupRaces.race[row]);
  }
}

// Several players all get the same, whatever the difficulty.
void HandOutBettingMoney(const GameJoins& db) {
  const Difficulty difficulty = db.players.Count() < 2 ? db.info.difficulty.Get() : Difficulty::Normal;
  // Players get 0 in game types other than RacesWithBets, and whatever the treasury held before is
  // replaced.
  const int money =
      db.info.type.Get() == GameType::RacesWithBets ? db.startingMoney.bettingMoney.AtIndex(CodeOf(difficulty)) : 0;
  for (const int player : db.players.All()) db.players.treasury.Set(player, money);
}

// Lists the keys of a table that no row of the naming table refers to. Repeated references, or
// references to a missing key, do no harm.
Keys RowsNotNamedBy(const GameTable& table, const GameTable& naming, const Field<int>& reference) {
  Keys rows = table.All();
  for (const int row : naming.All()) std::erase(rows, reference[row]);
  return rows;
}

// The database is sent to every player, so it keeps only what the races need.
void TrimToCup(GameJoins& db) {
  // What counts as used is read from the entries and the meeting's slots, so this must run after
  // CreateEntryList has filled them. Run earlier, it would delete horses and jockeys the races
  // need.
  DeleteHorses(db, RowsNotNamedBy(db.horses, db.entries, db.entries.horse));
  db.jockeys.Delete(RowsNotNamedBy(db.jockeys, db.entries, db.entries.jockey));
  db.calendar.Delete(RowsNotNamedBy(db.calendar, db.meetingRaces, db.meetingRaces.race));
  for (const char* name :
       {"Gen_NomChevaux", "Batiments_DB", "Gen_NomHumain", "Gen_NomEcurie", "Personnel_Int", "Batiments",
        "ProblemeSante", "SaveSlots", "Planning_Proprio", "Personnel_Ext", "Annonces"}) {
    // A table the database does not have is skipped.
    if (Table* table = db.GameDatabase()->FindTable(name)) table->DeleteAllRows();
  }
}

void CreateCup(GameServer& server, int cup) {
  GameJoins& db = server.Joins();
  ChooseCup(db, cup);
  HandOutBettingMoney(db);
  MoveRacecoursesHome(db);
  CreateStables(server);
  CreateHorses(server, kPlayerStable);
  server.WrapCalendarWeeks();

  // The players' entries are already there. They must have a race, stable and fresh lists before
  // CreateEntryList, which in a RacesOnly game copies them into the cup's other races. The stable
  // takes the player's own number.
  for (const int entry : db.entries.All()) {
    db.entries.race.Set(entry, server.GetCurrentRaceId());
    db.entries.stable.Set(entry, db.entries.player[entry]);
    ResetEntryLists(db.entries, entry);
  }
  // Outside a career the meeting, group and breed are ignored, so empty values will do.
  server.CreateEntryList(0, 0, Breed{});
  db.FilterEntriesByRace(0);
  TrimToCup(db);
}

}  // namespace

void GameServer::GenerateNewGame(int gameDatabase, int cup) {
  Database* database = databases_.GetConcreteDatabase(gameDatabase);
  // Does nothing when the database is missing or its flag says the game has already been
  // generated.
  if (!database || database->GetIntData("GameInfo.bNewGameProc", RowRefMode::Index, 0) != 0) return;
  database->DeleteNow();
  BindGameDatabase(gameDatabase);

  constexpr int kDefaultLocation = 1;
  // A missing home is filled in before either branch starts, because SettleAtLocation pays for the
  // location and adjusts prices by it.
  if (HomeLocation(db_) == 0) db_.players.location.Set(db_.players.KeyAt(0), kDefaultLocation);
  if (db_.info.type.Get() == GameType::Career) {
    CreateCareer(*this);
  } else {
    CreateCup(*this, cup);
  }
  // A handler of the progress messages may have destroyed the database.
  if (db_.GameDatabase()) db_.GameDatabase()->DeleteNow();
  db_.info.prepared.Set(true);
}

// Plays a whole year of races by statistics. The week moves on kWeeksPerYear times and wraps, so
// it ends on the number it started from.
void GameServer::SimulateHistoryYear() {
  constexpr float kProgressBefore = 0.15f;
  constexpr float kProgressDuring = 0.6f;
  const HorseTable& horses = db_.horses;
  ReportProgress(*this, kProgressBefore);
  for (int i = 0; i < kWeeksPerYear; ++i) {
    const bool lastWeek = i == kWeeksPerYear - 1;
    SimulateUnplayedRaces();
    db_.info.week.Set((db_.info.week.Get() + 1) % kWeeksPerYear);
    for (const int horse : horses.All()) {
      horses.weeksSinceRace.Add(horse, 1);
      UpdateHorseLevel(horse, false);
    }
    // Season gains are brought up to date before the values are estimated, as EstimateHorseValue
    // reads them.
    RecomputeSeasonGains();
    // Values are needed only once the year is complete, so in earlier weeks the loop runs over an
    // empty list. The highest value starts equal to the current one.
    for (const int horse : lastWeek ? horses.All() : Keys()) {
      horses.value.Set(horse, EstimateHorseValue(horse));
      horses.highestValue.Set(horse, horses.value[horse]);
    }
    UpdateTop10(lastWeek);
    // The divisor is the last index, so the final week reports exactly 0.75, where CreateCareer
    // carries on.
    ReportProgress(*this, kProgressBefore + kProgressDuring * i / (kWeeksPerYear - 1));
  }
  for (const int stable : db_.stables.All()) {
    // Only one year was simulated, so the total is that season's gains times a random factor drawn
    // for each stable.
    db_.stables.totalGains.Set(stable, ToInt(RandScaled(0.000265511, 1.3) * db_.stables.seasonGains[stable]));
  }
}

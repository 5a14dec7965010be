#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "schema/horse_filter.h"
#include "schema/horse_tables.h"
#include "schema/race_tables.h"
#include "schema/stable_tables.h"
#include "schema/world_tables.h"

class DatabaseManager;

// The game database as the rules and the race see it: `horses.form[key]` reads a cell and `horses.form.Set(key, 90)`
// writes it. Until a database is bound, everything reads as zero.
class GameJoins {
  TableList tables_;

 public:
  explicit GameJoins(DatabaseManager& manager);
  ~GameJoins();

  // Replaces the previous binding.
  void BindGameDatabase(int handle);
  void ReleaseGameDatabase();
  // Null while nothing is bound.
  Database* GameDatabase() const;
  const TableList& Tables() const { return tables_; }

  // Names the column of the text tables of "Local DB" to read.
  void SetLanguage(std::string_view language);
  // Empty without "Local DB".
  std::string Text(LocalText id) const;
  std::string Text(FormattedText id) const;
  // The rules write some plain texts into the game's tables as they read in the language of that moment, so an ad
  // made before the player changed the language holds them. This gives such a text in the language now chosen, and
  // anything else, such as a name, as it is.
  std::string InChosenLanguage(const std::string& text) const;
  // Options.fkIDLanguage of "Local DB".
  std::optional<int> LanguageKey() const;

  // Each filter replaces the selection of its working view and returns the keys selected, in row order. They are the
  // caller's to keep while other rules filter the view again. A horse, player or race of 0 selects every row, and
  // kAnyValue leaves any condition open.
  Keys FilterPlanningByHorse(int horse);
  Keys FilterStaffByPlayer(int player);
  void ResetHorseFilter() { horseFilter = {}; }
  Keys ApplyHorseFilter();
  Keys FilterHorses(const HorseFilter& filter);
  Keys FilterEntriesByRace(int race);
  Keys FilterCalendar(const CalendarFilter& filter);
  // A language of kAnyNameLanguage, or a place of kAnyPlace, is no condition.
  static constexpr int kAnyNameLanguage = 2;
  static constexpr int kAnyPlace = 4;
  Keys FilterNameParts(Sex sex, int language, int component);
  Keys FilterJockeyComments(const std::array<int, 3>& places, RaceOutcome outcome);
  // Without a refresh, the jockeys selected before stay selected.
  Keys FilterFreeJockeys(bool refresh = true);
  Keys FilterHorseNames(int age, Breed breed, Sex sex);

  void ClearHorseTable() const { horses.Clear(); }

  HorseFilter horseFilter;

  GameInfoTable info{tables_};
  CountryTable countries{tables_};
  LocationTable locations{tables_};
  MonthTable months{tables_};
  ClimateTable climate{tables_};
  Top10Table top10{tables_};

  HorseTable horses{tables_};
  PlanningTable planning{tables_};
  KnowledgeTable knowledgeLevels{tables_};
  FeedScoreTable feeds{tables_};
  LevelTable levels{tables_};
  LevelCeilingTable levelCeilings{tables_};
  HorsePriceTable horsePrices{tables_};

  StableTable stables{tables_};
  PlayerTable players{tables_};
  OwnerPlanningTable ownerPlanning{tables_};
  StaffTable staff{tables_};
  StaffTypeTable staffTypes{tables_};
  OutsideStaffTable outsideStaff{tables_};
  PlotTable plots{tables_};
  BuildingTable buildings{tables_};
  LoanTable loans{tables_};
  StartingMoneyTable startingMoney{tables_};
  AgendaTable agenda{tables_};
  InformationTable informations{tables_};
  NewsTable news{tables_};
  AdTable ads{tables_};
  BidderTable bidders{tables_};
  ObjectiveTable objectives{tables_};

  CalendarTable calendar{tables_};
  MeetingRaceTable meetingRaces{tables_};
  EntryTable entries{tables_};
  JockeyTable jockeys{tables_};
  JockeyCommentTable jockeyComments{tables_};
  BetTable bets{tables_};
  TipTable tips{tables_};
  CategoryTable categories{tables_};
  PurseTable purses{tables_};
  PlaceChanceTable placeChances{tables_};
  SurfaceTable surfaces{tables_};
  RacecourseTable racecourses{tables_};
  TrackTable tracks{tables_};
  CupRaceTable cupRaces{tables_};

  HorseNameTable horseNames{tables_};
  NamePartTable nameParts{tables_};
  HumanNameTable humanNames{tables_};
  ColumnTable<std::string> jockeyNames{tables_, "Jockey_Names", "Name"};
  ColumnTable<std::string> stableNames{tables_, "Gen_NomEcurie", "Nom"};
  ColumnTable<LocalText> raceNames{tables_, "NomDeCourse", "fkIDString"};
  ColumnTable<FormattedText> raceNamePrefixes{tables_, "NomDeCoursePre", "fkIDFormString"};

  ColumnTable<LocalText> loadingStages{tables_, "Chargements", "fkszIDNom"};
  ColumnTable<std::string> soundGroups{tables_, "STA_soundgroups", "soundgroup_sz_description"};
  ColorTable colors{tables_};
  CoatTable coats{tables_};
  ColumnTable<std::string> horseTextures{tables_, "TGA_Cheval", "Nom"};
  ColumnTable<std::string> jockeyTextures{tables_, "TGA_Jockey", "Nom"};
  ColumnTable<std::string> jacketPatterns{tables_, "TGA_Jockey_Casaque", "Nom"};
  ColumnTable<std::string> sleevePatterns{tables_, "TGA_Jockey_Manche", "Nom"};
  ColumnTable<std::string> capPatterns{tables_, "TGA_Jockey_Toque", "Nom"};
  ColumnTable<std::string> sulkyTextures{tables_, "TGA_Sulky", "Nom"};

 private:
  struct Views;

  std::string LocalDatabaseText(std::string_view table, int key) const;

  DatabaseManager& manager_;
  WeakRef<Database> gameDatabase_;
  WeakRef<Database> localDatabase_;
  std::string language_;
  std::unique_ptr<Views> views_;
};

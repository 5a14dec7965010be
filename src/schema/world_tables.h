/*
 * Binds the tables that describe the world around the stables: the state of the game, countries
 * and places, the calendar and weather, rankings, names and colours. They follow the same pattern
 * as the stable tables, with a table name for the base and a column name for each member. GameInfo
 * uses SingleField because it describes the one running game, where the others have a row per
 * item.
 */
#pragma once

#include "schema/field.h"
#include "schema/game_codes.h"
#include "schema/text_ids.h"

struct GameInfoTable : GameTable {
  explicit GameInfoTable(TableList& list) : GameTable(list, "GameInfo") {}

  SingleField<GameType> type{*this, "GameType"};
  SingleField<Difficulty> difficulty{*this, "Difficulty"};
  SingleField<bool> prepared{*this, "bNewGameProc"};
  SingleField<int> cup{*this, "fkIDCoupe"};
  SingleField<int> year{*this, "CurrentYear"};
  SingleField<int> week{*this, "CurrentWeek"};
  // Month and weekInMonth restate the current week in terms of the calendar, so the three have to
  // move on together.
  SingleField<int> month{*this, "CurrentMonth"};
  SingleField<int> weekInMonth{*this, "CurrentWeekInMonth"};
  SingleField<int> planningOffset{*this, "OffsetPlanning"};
  SingleField<int> meetingRace{*this, "fkIDCurrentRace_Desc"};  // a key: 1 is the meeting's first race
  SingleField<int> managementStyle{*this, "eManagementType"};
  SingleField<bool> frost{*this, "bGele"};
  SingleField<bool> rain{*this, "bPluie"};
};

struct CountryTable : GameTable {
  explicit CountryTable(TableList& list) : GameTable(list, "Pays") {}

  // All but the break and the towns are percentages.
  Field<int> trotMeetings{*this, "NbCoursesTrot"};
  Field<int> gallopMeetings{*this, "NbCoursesGalop"};
  Field<int> trotPurses{*this, "GainsTrot"};
  Field<int> gallopPurses{*this, "GainsGalop"};
  Field<int> purses{*this, "Gains"};
  Field<int> competition{*this, "Concurrence"};
  Field<int> buildingCosts{*this, "CoutImplanta"};
  Field<int> frostRisk{*this, "RisquesGel"};
  Field<int> rainfall{*this, "Precipitations"};
  Field<bool> winterBreak{*this, "Inactivite"};
  FieldSeries<LocalText> towns{*this, "fkszVille_", 20};
};

struct LocationTable : GameTable {
  explicit LocationTable(TableList& list) : GameTable(list, "Lieux") {}

  Field<int> country{*this, "fkIDPays"};
  Field<int> price{*this, "Prix"};
  Field<Surroundings> surroundings{*this, "EnvNat"};
  Field<Terrain> terrain{*this, "QualiteTerrain"};
  Field<LocalText> stableService{*this, "fkszID_ET_Ecurie"};
  Field<LocalText> trainingCentre{*this, "fkszID_ET_CentreEntrainement"};
  Field<LocalText> vetService{*this, "fkszID_ET_Veterinaire"};
  // What already stands there.
  FieldSeries<int> builtPlots{*this, "fkIDBat", 3};
  FieldSeries<int> builtLevels{*this, "LevelBat", 3};
  Field<int> boxPlaces{*this, "NbBox_fois2"};
};

struct MonthTable : GameTable {
  explicit MonthTable(TableList& list) : GameTable(list, "SemaineParMois") {}

  Field<int> firstWeek{*this, "Cumul"};
};

// A row per month.
struct ClimateTable : GameTable {
  explicit ClimateTable(TableList& list) : GameTable(list, "MeteoParMois") {}

  // A float, while CountryTable::frostRisk is a whole percentage. Convert before combining them,
  // as 30 / 100 in integers gives 0.
  Field<float> frostChance{*this, "Rate_Gel"};
  Field<float> rainChance{*this, "Rate_Pluie"};
};

struct Top10Table : GameTable {
  explicit Top10Table(TableList& list) : GameTable(list, "Top10") {}

  // The three columns are separate rankings side by side. A horse and a jockey in the same row
  // share a rank and need not belong together.
  Field<int> horse{*this, "fkIDCheval"};
  Field<int> jockey{*this, "fkIDJockey"};
  Field<int> stable{*this, "fkIDEcurie"};
};

struct HumanNameTable : GameTable {
  explicit HumanNameTable(TableList& list) : GameTable(list, "Gen_NomHumain") {}

  Field<std::string> firstName{*this, "Prenom"};
  Field<std::string> lastName{*this, "Nom"};
};

struct ColorTable : GameTable {
  explicit ColorTable(TableList& list) : GameTable(list, "DefaultColors") {}

  Field<float> hue{*this, "Hue"};
  Field<float> saturation{*this, "Sat"};
  Field<float> luminance{*this, "Lum"};
};

// A table of which the rules read one column.
template <typename T>
struct ColumnTable : GameTable {
  // The column's name comes from the caller, so unlike the other tables this one can be made for
  // different columns. T has to suit the column named.
  ColumnTable(TableList& list, const char* name, const char* column) : GameTable(list, name), value(*this, column) {}

  Field<T> value;
};

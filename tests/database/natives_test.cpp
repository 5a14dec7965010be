/*
 * Calls the database natives from scripts and checks what the scripts get back. Check turns its
 * cases into one script with an exported function for each, then runs each function against a
 * freshly filled database and compares the result as text. Script variables and files outlive a
 * case, whereas databases, joins and queries go with their manager, so a case has to make the
 * handles it uses but may load a file that an earlier one saved. The last test links two local
 * clients and passes a database, then a change to it, from one script function to another.
 */
#include "database/database_natives.h"
#include "net/local_connection.h"
#include "net/net_system.h"
#include "tests/database/database_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/script_fixture.h"

namespace {

// Statements to run on the sample database `db`, an expression to work out afterwards, and its value as text.
struct Case {
  std::string statements;
  std::string expression;
  std::string expected;
};

std::string AsString(const VM_CValue& value, std::string_view type) {
  if (type == "szx") return value.GetString();
  // %g rounds to six digits and drops trailing zeros, so the float nearest to 5.9 reads 5.9, where
  // std::to_string would give 5.900000.
  return type == "f32x" ? FormatText("%g", value.GetFloat()) : std::to_string(value.GetInt());
}

class DatabaseNativesTest : public testing::Test {
 protected:
  // The cases share the variables `db`, `view`, `join` and `query`, but each gets a manager of its own.
  void Check(const std::string& type, const std::vector<Case>& cases) {
    // db can be fixed at 1 because a new manager gives that handle to its first database.
    std::string source = R"(include "scripts/natives/database.znd"
        var i32x db = 1; var i32x view; var i32x join; var i32x query;
        func void On(szx path) { join = Join_Constructor(db, path); }
        func void MakeView() {
          view = Subset_Constructor("View", db);
          Subset_SelectTable(view, "Horses");
          TableSubset_SelectColumns(view, 0, "*");
          query = Query_Constructor(view);
          Query_SelectTable(query, "Horses");
        })";
    for (size_t i = 0; i < cases.size(); ++i) {
      source += "\nexport func " + type + " Case" + std::to_string(i) + "() { " + cases[i].statements + " return " +
                cases[i].expression + "; }\n";
    }
    ScriptFixture script(source);
    for (size_t i = 0; i < cases.size(); ++i) {
      DatabaseManager manager;
      FillSampleDatabase(*manager.GetConcreteDatabase(manager.CreateDatabase("Sample")));
      // The script is compiled once, but its natives are bound anew to each manager before the
      // call. Declared after the manager, they are also destroyed before it.
      const DatabaseNatives natives(script.Parser(), manager);
      // Catches a native that the included script declares and nothing binds, even if no case
      // calls it.
      ASSERT_THAT(script.Machine().GetUnboundExterns(), IsEmpty());
      EXPECT_EQ(AsString(script.Call("Case" + std::to_string(i)), type), cases[i].expected)
          << cases[i].statements << ' ' << cases[i].expression;
    }
  }

  ScratchDirectory scratch_;
};

TEST_F(DatabaseNativesTest, WhatNamesNothingGivesItsDefault) {
  // Handle 7 is never created here. The default depends on what is missing: an unknown table in a
  // known database has index -1, but in an unknown database it has index 0. The sums check several
  // defaults of 0 at once. In the last case the join outlives its database and then reports -1.
  Check("i32x",
        {
            {"", R"(Database_Find("None"))", "-1"},
            {"", R"(Table_Sort(db, "Barns", "Name", kSortAscending))", "-1"},
            {"", R"(Table_Sort(db, "Horses", "None", kSortAscending))", "0"},
            {"", R"(Table_GetIndexFromName(db, "Barns"))", "-1"},
            {"", R"(Table_GetIndexFromName(7, "Horses"))", "0"},
            {"", "Table_AddRow(db, 2) + Table_GetSortDirection(db, -1) + Table_GetRow(7, 0, 1, 1, 0)", "0"},
            {"", "Join_GetRow(7, 1, 1, 0) + Join_GetDatabase(7) + Join_GetNumRows(7) + Database_GetNumTables(7)", "0"},
            {"", "Join_GetDataType(0) == kColumnNone", "1"},
            {"", "Join_FindKeyFromIntData(7, 0)", "-1"},
            {"Query_Execute(300); Query_SelectTable(3, \"Horses\");", "Query_Constructor(db)", "-1"},
            {R"(On("Horses.Age"); Database_Destructor(db);)", "Join_GetDatabase(join)", "-1"},
        });
  // A missing join yields #NULL#, while an existing join yields an empty string for a row it does
  // not have.
  Check("szx", {
                   {"", "Join_GetStringFromIndex(0, 0)", "#NULL#"},
                   {R"(On("Horses.Name");)", "Join_GetStringFromIndex(join, 9)", ""},
                   {"", R"(Database_GetStringData(7, "Horses.Name", kRowKey, 1))", ""},
               });
}

TEST_F(DatabaseNativesTest, RowsAreAddressedInTheModeAskedFor) {
  // In this order key 2 comes first with 5.9 and key 1 second with 0.5. The same number therefore
  // means different rows: 2 is 5.9 as a key but -2.7 as an index, where key 3 stands.
  const std::string sorted = R"(On("Horses.Form"); Join_Sort(join, kSortDescending);)";
  Check("f32x", {
                    {sorted, "Join_GetFloatFromKey(join, 2)", "5.9"},
                    {sorted, "Join_GetFloatFromIndex(join, 2)", "-2.7"},
                    {sorted, "Join_GetFloatFromSortedIndex(join, 1)", "0.5"},
                    {R"(On("Horses.Times"); Join_SetListFloatDataFromKey(join, 1, 2, 7.5);)",
                     "Join_GetListFloatDataFromIndex(join, 0, 2)", "7.5"},
                    {R"(Database_SetFloatData(db, "Horses.Form", kRowIndex, 3, 1.25);)",
                     R"(Database_GetFloatData(db, "Horses.Form", kRowKey, 4))", "1.25"},
                });
  // A search for an integer sees the cell cut toward zero: -2 finds key 3 with its -2.7, and 5
  // finds the 5.9 at sorted position 0. Deleting sorted position 0 therefore removes key 2.
  Check(
      "i32x",
      {
          {sorted, "Join_FindIndexFromFloatData(join, 0.5)", "0"},
          {sorted, "Join_FindKeyFromIntData(join, -2)", "3"},
          {sorted, "Join_FindSortedIntData(join, 5)", "0"},
          {sorted, "Table_GetRow(db, 1, 0, kRowSorted, kRowKey)", "2"},
          {sorted + "Table_DeleteRowFromSortedIndex(db, 1, 0);", "Table_IsKey(db, 1, 2)", "0"},
          {R"(Table_ResetRow(db, 1, kRowKey, 3); On("Horses.Age");)", "Join_GetIntFromKey(join, 3)", "0"},
          {"Table_DeleteAllRows(db, 1); Database_Update(db);", "Table_GetNumRows(db, 1)", "0"},
          {R"(Database_SetListSize(db, "Horses.Places", kRowKey, 2, 4); Database_SetListIntData(db, "Horses.Places", kRowKey, 2, 3, 8); On("Horses.Places");)",
           "Join_GetListIntDataFromKey(join, 2, 3)", "8"},
      });
  // The source row 2 is an index, so Cedar with key 3 is copied into table 0. The call returns the
  // new row's index, which the join reads at once.
  Check("szx",
        {
            {R"(On("Stables.Name");)", "Join_GetStringFromIndex(join, Table_AddAndCopyRow(db, 0, db, 1, 2))", "Cedar"},
            {R"(On("Horses.Name"); Join_SetStringFromKey(join, 4, "Elm");)", "Join_GetStringFromIndex(join, 3)", "Elm"},
            {"", "Column_GetName(db, 1, 2)", "Age"},
        });
}

TEST_F(DatabaseNativesTest, ViewsAreFilledByQueries) {
  // Execute uses the conditions up and adds to what the view already holds: the first run selects
  // the two horses aged 5, and a second run, now without a condition, brings the view to all 4.
  const std::string fiveYearOlds =
      R"(MakeView(); Query_SelectWhereIntEqual(query, "Horses.Age", 5); Query_Execute(query);)";
  // Index 1 of the view is key 3, and deleting it there removes the horse from the database too.
  // In the last case SetNumQuery(4) makes 3 a valid query number, and the stable turns up in table
  // 1 of the view although table 0 has been renamed to Stables.
  Check("i32x",
        {
            {fiveYearOlds, "Table_GetNumRows(view, 0)", "2"},
            {fiveYearOlds + "Query_Execute(query);", "Table_GetNumRows(view, 0)", "4"},
            {fiveYearOlds + "DatabaseSubset_Clear(view);", "Table_GetNumRows(view, 0)", "0"},
            {fiveYearOlds + "Table_DeleteRowFromKey(view, 0, 3);", "Table_IsKey(db, 1, 3)", "1"},
            {fiveYearOlds + "Table_DeleteRowFromIndex(view, 0, 1);", "Table_IsKey(db, 1, 3)", "0"},
            {fiveYearOlds, R"(Table_GetNumRows(Database_CopyConstructor("Copy", view), 0))", "2"},
            {R"(MakeView(); Table_SetName(view, 0, "Stables"); DatabaseManager_SetNumQuery(4); Query_Create(3, view);
          Query_SelectTable(3, "Stables"); Query_SelectWhereStringLessThan(3, "Stables.Name", "F"); Query_Execute(3);)",
             "Table_GetRow(view, 1, 0, kRowIndex, kRowKey)", "2"},
        });
}

TEST_F(DatabaseNativesTest, SavingAndLoadingTellHowTheyWent) {
  const LogCapture log;
  scratch_.Write("damaged.zdb", "rubbish");
  // The order of these cases matters, since the first one writes the file that later ones load.
  // SAVED.zdb finds it too, so the case of a file name is ignored. A file of rubbish counts as
  // damaged, but a missing database as one that cannot be read; a missing folder and a missing
  // database both make saving fail as unable to write.
  Check("i32x", {
                    {"", R"(Database_Save(db, "saved.zdb", 1) == kDatabaseOk)", "1"},
                    {R"(view = Database_Constructor("Other"); Database_Load(view, "SAVED.zdb");)",
                     "Table_GetNumRows(view, 1)", "4"},
                    {"", R"(Database_Load(db, "saved.zdb"))", "0"},
                    {"", R"(Database_Load(db, "damaged.zdb") == kDatabaseDamaged)", "1"},
                    {"", R"(Database_Load(7, "saved.zdb") == kDatabaseCannotRead)", "1"},
                    {"", R"(Database_Save(db, "none/saved.zdb", 0) == kDatabaseCannotWrite)", "1"},
                    {"", R"(Database_Save(7, "saved.zdb", 0) == kDatabaseCannotWrite)", "1"},
                });
}

TEST_F(DatabaseNativesTest, ScriptsShareADatabase) {
  ScriptFixture script(R"(include "scripts/natives/database.znd"
      export func void Host(Net_Client guest) { Database_BeginSynchronize(1); Database_Send(1, "Game", guest); }
      export func i32x Enter(Net_Client host) { return Database_Receive(2, host); }
      export func void Change() { Database_SetIntData(1, "Horses.Age", kRowKey, 1, 12); Database_SendSynchronization(1); }
      export func i32x Follow(Net_Client host) { return Database_ReceiveSynchronization(2, host); })");
  const LogCapture log;
  DatabaseManager manager;
  const DatabaseNatives natives(script.Parser(), manager);
  // The scripts use the numbers 1 and 2, so the host's database has to be created before the
  // guest's.
  FillSampleDatabase(*manager.GetConcreteDatabase(manager.CreateDatabase("Host")));
  const DatabaseInterface& copy = *manager.GetDatabase(manager.CreateDatabase("Guest"));
  Net_CSystem network;
  auto& hostEnd = network.Create<Net_CLocalClient>(nullptr, nullptr);
  auto& guestEnd = network.Create<Net_CLocalClient>(nullptr, nullptr);
  hostEnd.LinkTo(guestEnd);

  // A null client must be tolerated: Host runs again afterwards with a real one, and Enter answers
  // null with an error.
  script.Call("Host", 0);
  script.Call("Host", hostEnd.GetHandle());
  // What was sent reaches the guest when the network is updated. Host began synchronizing before
  // it sent the database, which is why the guest also gets the later change.
  network.Update();
  EXPECT_NE(script.Call("Enter", 0).GetInt(), 0);
  EXPECT_EQ(script.Call("Enter", guestEnd.GetHandle()).GetInt(), 0);
  script.Call("Change");
  network.Update();
  EXPECT_EQ(script.Call("Follow", guestEnd.GetHandle()).GetInt(), 0);
  EXPECT_EQ(copy.GetIntData("Horses.Age", RowRefMode::Key, 1), 12);
}

}  // namespace

#include <gmock/gmock.h>

#include "database/database_manager.h"
#include "schema/game_joins.h"
#include "tests/support/project_paths.h"
#include "tests/support/scratch_directory.h"
#include "tools/tables/table_reader.h"
#include "tools/tables/text_catalog.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;

constexpr char kTexts[] = "Plain = Hay\n[Formated_Strings]\nFixed 7 = $A\\nand $B\n";

// What is wrong with the sources, if anything.
std::string Build(Database& database, const char* tables, const char* english = kTexts, const char* french = "") {
  const ScratchDirectory scratch;
  scratch.Write("a.tbl", tables);
  scratch.Write("t/English.txt", english);
  scratch.Write("t/French.txt", french);
  try {
    const TextCatalog texts("t");
    ReadTableFile("a.tbl", texts, database);
    texts.AddTables(database);
    return "";
  } catch (const ContentError& error) {
    return error.what();
  }
}

TEST(TableSources, BecomeRowsAndTextsFallBackToEnglish) {
  Database database;
  ASSERT_EQ(Build(database, R"(
    # A comment.
    [T]
    ID:int | Name:string |
    Text:int
    5 | Café | @Fixed
    + | {a,b}{c,d} | -1
    [T]
    ID | Odds:floats
    6 | 1.5, 2)",
                  kTexts, "Fixed = $B et $A"),
            "");

  const Join name(database, "T.Name");
  EXPECT_THAT(name.GetKeys(), ElementsAre(5, 6, 7, 8, 9));
  EXPECT_EQ(name.GetString(5), "Caf\xE9");
  EXPECT_EQ(name.GetString(8), "bc");
  EXPECT_EQ(Join(database, "T.Text").GetInt(5), 7);
  EXPECT_EQ(Join(database, "T.Odds").GetListFloatData(6, 0), 1.5f);
  EXPECT_EQ(Join(database, "Formated_Strings.English").GetString(7), "$A\nand $B");
  EXPECT_EQ(Join(database, "Formated_Strings.French").GetString(7), "$B et $A");
  EXPECT_EQ(Join(database, "Local_Strings.French").GetString(3000), "Hay");
}

TEST(TableSources, AMistakeIsReportedWithItsFileAndLine) {
  const struct {
    const char* where;
    const char* tables;
    const char* english = kTexts;
    const char* french = "";
  } cases[] = {
      {"a.tbl:1:", "1 | 2"},
      {"a.tbl:2:", "[T]\nID:int | Typo"},
      {"a.tbl:2:", "[T]\nID:string"},
      {"a.tbl:4:", "[T]\nID:int | N:int\n\n1 | 2.5"},
      {"a.tbl:3:", "[T]\nID:int | N:int\n1"},
      {"a.tbl:4:", "[T]\nID:int\n1\n1"},
      {"a.tbl:3:", "[T]\nID:int\n5000000"},
      {"a.tbl:3:", "[T]\nID:int | N:int\n1 | @Plain"},
      {"a.tbl:3:", "[T]\nID:int | S:string\n1 | Ω"},
      {"t/English.txt:2:", "", "A 1 = a\nB 1 = b"},
      {"t/French.txt:1:", "", kTexts, "Unknown = x"},
      {"t/French.txt:1:", "", kTexts, "Fixed = $A seul"},
      {"t/French.txt:1:", "", kTexts, "Fixed = $A% et $B"},
  };
  for (const auto& mistake : cases) {
    Database database;
    EXPECT_THAT(Build(database, mistake.tables, mistake.english, mistake.french), StartsWith(mistake.where));
  }
}

// A misspelt path would silently read 0.
TEST(GameContent, EveryPathThatTheRulesBindResolves) {
  for (const char* file : {"Database/Career.zdb", "Database/Cup.zdb"}) {
    DatabaseManager databases;
    const int handle = databases.CreateDatabase("Game");
    ASSERT_EQ(databases.GetConcreteDatabase(handle)->Load(GamePath(file)), FileStatus::Ok);
    GameJoins joins(databases);
    joins.BindGameDatabase(handle);
    ASSERT_FALSE(joins.Tables().empty());
    for (const GameTable* table : joins.Tables()) {
      for (const BoundPath* path : table->Paths()) EXPECT_TRUE(path->Resolves()) << file << ": " << path->Path();
    }
  }
}

}  // namespace

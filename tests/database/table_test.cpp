/*
 * Checks the rules of single tables, of their copies and change states, and then how
 * DatabaseManager hands out its numbers. The table tests start from four horses with keys 1 to 4
 * at indexes 0 to 3, so an index is one less than its key until a purge moves rows up. Deleting
 * has two stages: the row loses its key and values at once, but keeps its index until the purge.
 */
#include <climits>
#include <cmath>

#include "core/random.h"
#include "tests/database/database_fixture.h"

namespace {

using enum RowRefMode;
using TableTest = SampleDatabaseTest;

TEST_F(TableTest, CellsConvertNumbersAndDefaultEverythingElse) {
  // Floats are cut toward zero: -2.7 gives -2, and 7.9 gives 7. Age can hold neither a string nor
  // a list, so those two writes leave it alone.
  EXPECT_EQ(OnHorses("Form").GetInt(3), -2);
  EXPECT_EQ(OnHorses("Age").GetFloat(1), 5.0f);
  OnHorses("Age").SetFloat(1, 7.9f);
  OnHorses("Age").SetString(1, "old");
  OnHorses("Age").SetListSize(1, 3);
  EXPECT_EQ(OnHorses("Age").GetInt(1), 7);
  EXPECT_EQ(OnHorses("Age").GetString(1), "");
  EXPECT_EQ(OnHorses("Name").GetInt(1), 0);
  EXPECT_EQ(OnHorses("Name").GetListSize(1), 0);
  EXPECT_EQ(OnHorses("Places").GetListFloatData(1, 0), 0);
  EXPECT_FALSE(horses_->GetColumn(1)->SetName(std::string(4097, 'x')));
  EXPECT_EQ(horses_->GetColumnName(1), "Name");
}

TEST_F(TableTest, AListKeepsItsStartWhenItShrinksAndIsZerosWhenItGrows) {
  const Join times = OnHorses("Times");
  times.SetListSize(1, 2);
  // Element 2 is outside a list of size 2, and -1 is not a valid size, so neither call has an
  // effect.
  times.SetListFloatData(1, 2, 9);
  times.SetListSize(1, -1);
  EXPECT_EQ(times.GetListFloatData(1, 1), 2);
  EXPECT_EQ(times.GetListFloatData(1, 2), 0);
  // Growing discards the old values as well: element 0 was 1.5 before.
  times.SetListSize(1, 3);
  EXPECT_EQ(times.GetListSize(1), 3);
  EXPECT_EQ(times.GetListFloatData(1, 0), 0);
}

TEST_F(TableTest, ADeletedRowStaysEmptyUntilThePurge) {
  horses_->DeleteRow(1);
  // Index 0 is the row just deleted and index 99 does not exist, so these calls change nothing
  // more.
  horses_->DeleteRow(0, Index);
  horses_->DeleteRow(99, Index);
  EXPECT_EQ(horses_->GetNumRows(), 4);
  EXPECT_TRUE(horses_->IsRowDeleted(0));
  EXPECT_EQ(horses_->GetCellFromIndex(1, 0).GetString(), "");
  // An emptied list is not of size 0: Places returns to its size of 2, filled with zeros.
  EXPECT_EQ(horses_->GetCellFromIndex(5, 0).GetListSize(), 2);
  EXPECT_EQ(horses_->GetCellFromIndex(5, 0).GetListIntData(1), 0);
  EXPECT_EQ(horses_->ConvertRowRef(1, Key, Key), kNoKey);
  EXPECT_EQ(horses_->ConvertRowRef(1, Key, Index), kNoRow);
  database_.DeleteNow();
  // The purge closes the gap, which moves key 3 from index 2 to 1.
  EXPECT_EQ(horses_->GetIndexFromKey(3), 1);

  horses_->DeleteAllRows();
  EXPECT_EQ(horses_->GetHighestKey(), 0);
  EXPECT_EQ(horses_->AddRowAndGetKey(), 1);
}

TEST_F(TableTest, NoTwoRowsShareAKey) {
  // A key in use is no error: the call returns the index of its row and keeps the values.
  EXPECT_EQ(horses_->AddRow(3), 2);
  EXPECT_EQ(OnHorses("Name").GetString(3), "Cedar");
  EXPECT_EQ(horses_->AddRow(-5), kNoRow);
  EXPECT_EQ(horses_->AddRow(INT_MAX), kNoRow);
  EXPECT_EQ(horses_->AddRow(100), 4);
  // An automatic key fills the lowest gap, here 5, and does not go on from 100.
  EXPECT_EQ(horses_->AddRowAndGetKey(), 5);
  OnHorses("ID").SetInt(1, 2);
  EXPECT_THAT(horses_->GetKeys(), ElementsAre(1, 2, 3, 4, 100, 5));

  Table& bare = database_.AddTable("Bare");
  EXPECT_EQ(bare.AddRow(), 0);
  EXPECT_EQ(bare.GetNumRows(), 0);
}

TEST_F(TableTest, RowsAreCopiedAndResetButForTheirKeys) {
  horses_->CopyRow(1, 2);
  // Resetting the source after the copy shows that row 2 has values of its own, its list included.
  horses_->ResetRow(1);
  EXPECT_EQ(OnHorses("Name").GetString(2), "Ash");
  EXPECT_EQ(OnHorses("Times").GetListFloatData(2, 0), 1.5f);
  EXPECT_EQ(OnHorses("Name").GetString(1), "");
  EXPECT_EQ(OnHorses("Places").GetListSize(1), 2);
  EXPECT_THAT(horses_->GetKeys(), ElementsAre(1, 2, 3, 4));

  Table& stables = *database_.FindTable("Stables");
  // Index 2 is Cedar, 7 is the key for the new row, and the result is that row's index.
  EXPECT_EQ(stables.AddAndCopyRow(*horses_, 2, 7), 2);
  EXPECT_EQ(database_.GetStringData("Stables.Name", Key, 7), "Cedar");
}

TEST_F(TableTest, SortNormalisesItsDirectionAndOrdersExtremes) {
  // Comparing these two ages by subtraction would overflow.
  OnHorses("Age").SetInt(1, INT_MAX);
  OnHorses("Age").SetInt(4, INT_MIN);
  horses_->Sort("Age", SortDirection::Unchanged);
  EXPECT_THAT(horses_->GetSortedKeys(), ElementsAre(4, 2, 3, 1));
  EXPECT_EQ(horses_->GetSortDirection(), SortDirection::Ascending);

  // The byte 0xC9 has to count as 201, above the ASCII letters; as a signed char it would be
  // negative and sort below them.
  OnHorses("Name").SetString(2, "\xC9toile");
  horses_->Sort("Name", static_cast<SortDirection>(-3));
  // An unknown column leaves the last order and direction in place.
  horses_->Sort("Missing", SortDirection::Ascending);
  EXPECT_THAT(horses_->GetSortedKeys(), ElementsAre(2, 3, 1, 4));
  EXPECT_EQ(horses_->GetSortDirection(), SortDirection::Descending);

  // Comparisons with < are false both ways for NaN, so it needs a fixed place: first when
  // ascending.
  OnHorses("Form").SetFloat(1, NAN);
  horses_->Sort("Form", SortDirection::Ascending);
  EXPECT_THAT(horses_->GetSortedKeys(), ElementsAre(1, 3, 4, 2));
}

TEST_F(TableTest, AShuffleDrawsOncePerRow) {
  SeedRandom(7);
  std::vector<int> expected = {1, 2, 3, 4};
  // Each position swaps with one drawn from all four. The draw that follows shows that the sort
  // used exactly four numbers.
  for (int& key : expected) std::swap(key, expected[Rand() % 4]);
  const int next = Rand();

  SeedRandom(7);
  horses_->Sort("Age", SortDirection::Shuffle);
  EXPECT_EQ(horses_->GetSortedKeys(), expected);
  EXPECT_EQ(Rand(), next);
}

TEST_F(TableTest, ACopyHoldsEveryCellOfADatabaseOrAView) {
  horses_->DeleteRow(2);
  Database copy;
  copy.CopyFrom(database_);
  EXPECT_EQ(Serialized(copy), Serialized(database_));

  // SelectRow takes an index. With key 2 gone, index 1 is key 3, and the copy keeps the order of
  // selection.
  view_->SelectRow(1);
  view_->SelectRow(0);
  copy.CopyFrom(subset_);
  EXPECT_THAT(copy.GetTable(0)->GetKeys(), ElementsAre(3, 1));
  EXPECT_EQ(copy.GetListIntData("Horses.Places", Key, 1, 1), 3);
}

TEST_F(TableTest, ChangeStatesFollowEachKey) {
  database_.BeginSynchronize();
  // A row added and deleted before the changes are sent leaves no trace.
  horses_->DeleteRow(horses_->AddRowAndGetKey());
  EXPECT_FALSE(horses_->HasChanges());

  OnHorses("Age").SetInt(1, 9);
  OnHorses("Age").SetInt(4, 9);
  OnHorses("Age").SetInt(horses_->AddRowAndGetKey(), 2);
  horses_->DeleteRow(2);
  horses_->AddRow();
  horses_->DeleteRow(4);
  // Key 2 was deleted and then reused by AddRow as the lowest free key, which makes it modified.
  // Key 5 stays added although its Age was set, and for key 4 the deletion replaces the earlier
  // change.
  const ChangeStates& states = *horses_->GetChangeStates();
  EXPECT_THAT(states.GetKeys(RowChangeState::Modified), ElementsAre(1, 2));
  EXPECT_THAT(states.GetKeys(RowChangeState::Added), ElementsAre(5));
  EXPECT_THAT(states.GetKeys(RowChangeState::Deleted), ElementsAre(4));
  horses_->ResetChangeStates();
  EXPECT_FALSE(horses_->HasChanges());
}

TEST(DatabaseManagerTest, DatabasesAndViewsShareTheLowestFreeHandles) {
  DatabaseManager manager;
  for (int handle = 1; handle <= 17; ++handle) EXPECT_EQ(manager.CreateDatabase("D"), handle);
  manager.DestroyDatabase(3);
  manager.DestroyDatabase(INT_MIN);
  EXPECT_EQ(manager.GetNumActiveDatabases(), 16);
  // Views draw on the same numbers as databases, so this one fills the gap at 3. It cannot serve
  // as the base of another view.
  EXPECT_EQ(manager.CreateSubset("V", 1), 3);
  EXPECT_EQ(manager.CreateSubset("Of a view", 3), -1);
  EXPECT_EQ(manager.CopyDatabase("Of nothing", 0), -1);
  EXPECT_EQ(manager.FindDatabase("V"), 3);
  EXPECT_EQ(manager.FindDatabase("v"), -1);
  EXPECT_EQ(manager.FindHandle(manager.GetSubset(3)), 3);
  EXPECT_EQ(manager.GetConcreteDatabase(3), nullptr);
  EXPECT_EQ(manager.GetSubset(1), nullptr);
}

TEST(DatabaseManagerTest, JoinsAndQueriesHaveTheirOwnNumbers) {
  DatabaseManager manager;
  const int database = manager.CreateDatabase("D");
  const int subset = manager.CreateSubset("V", database);
  FillSampleDatabase(*manager.GetConcreteDatabase(database));
  for (int id = 1; id <= 3; ++id) EXPECT_EQ(manager.CreateJoin(database, "Horses.Age"), id);
  manager.DestroyJoin(2);
  EXPECT_EQ(manager.CreateJoin(database, "Horses.Name"), 2);
  EXPECT_EQ(manager.CreateJoin(database, "Horses.Name"), 4);
  // The id that a failed creation took is skipped until it or one below it is freed.
  EXPECT_EQ(manager.CreateJoin(9, "Horses.Name"), 0);
  // The failure took 5. Freeing 3 then moves the search back: it hands out 3, passes 4, which is
  // in use, and reaches 5.
  EXPECT_EQ(manager.CreateJoin(database, "Horses.Name"), 6);
  manager.DestroyJoin(3);
  EXPECT_EQ(manager.CreateJoin(database, "Horses.Age"), 3);
  EXPECT_EQ(manager.CreateJoin(database, "Horses.Age"), 5);
  EXPECT_EQ(manager.GetJoin(5)->GetDesc(), "Horses.Age");
  EXPECT_EQ(manager.FindJoin("Horses.Name", database), 2);
  EXPECT_EQ(manager.FindJoin("Horses.Name", subset), 0);

  EXPECT_EQ(manager.CreateQuery(database), -1);
  EXPECT_EQ(manager.CreateQuery(subset), 256);
  manager.SetNumQuery(40);
  // A smaller number does not take room away, so 39 is still valid below. Automatic queries are
  // numbered from 256.
  manager.SetNumQuery(1);
  for (const int id : {-1, 39, 40}) manager.CreateNumberedQuery(id, subset);
  // DestroyQuery leaves the numbered query 39 in place and removes the automatic one.
  for (const int id : {39, 256}) manager.DestroyQuery(id);
  EXPECT_NE(manager.GetQuery(39), nullptr);
  for (const int id : {-1, 38, 40, 256}) EXPECT_EQ(manager.GetQuery(id), nullptr) << id;
}

}  // namespace

/*
 * Checks joins, views and queries against a small sample of horses and stables. A Join follows a
 * dotted path, through a foreign key if need be, to a cell of a given row; a TableSubset shows
 * chosen rows and columns of a table; a Query adds the rows that meet its conditions to such
 * views. The expected values lean on the sample rows: horses 1 and 3 lead to a stable, horses 2
 * and 4 to none. Rows are named by key, by index, by sorted position or by row of the source
 * table, and many checks turn on that difference.
 */
#include <array>

#include "tests/database/database_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

using enum RowRefMode;
using JoinTest = SampleDatabaseTest;
using ViewTest = SampleDatabaseTest;
using QueryTest = SampleDatabaseTest;

std::string ColumnNames(const TableInterface& table) {
  std::string names;
  for (int column = 0; column < table.GetNumColumns(); ++column) names += table.GetColumnName(column) + ' ';
  return names;
}

TEST_F(JoinTest, FollowsForeignKeysWithoutAllocating) {
  const Join stableName = OnHorses("fkStable.Stables.Name");
  const Join stable = OnHorses("fkStable.Stables");
  // Both joins exist before the counter does, so whatever parsing their paths allocates stays out
  // of the count and only the two reads are measured.
  const AllocationCounter allocations;
  EXPECT_TRUE(stableName.GetString(1) == "East" && stableName.GetString(AtIndex(2)) == "North");
  EXPECT_EQ(allocations.Count(), 0);

  // Keys 2 and 4 are horses that lead to no stable, while 0, 5 and -1 are not horses at all; both
  // kinds must end without a cell.
  for (const int key : {0, 2, 4, 5, -1}) {
    EXPECT_FALSE(stableName.Resolve(key).HasCell()) << key;
    EXPECT_EQ(stable.ResolveRow(key, Index), kNoRow) << key;
  }
  EXPECT_EQ(stable.ResolveRow(1, Index), 1);
  EXPECT_EQ(stable.GetInt(1), 0);
  EXPECT_EQ(stable.GetDataType(), ColumnType::None);
  EXPECT_EQ(stableName.GetDesc(), "Horses.fkStable.Stables.Name");
  EXPECT_EQ(stableName.GetDataDesc(), "Name");

  // The zero ends the list: the hop after it leaves no trace in the description.
  const std::array hops = {MakeHopId(2, 4), MakeHopId(1, 1), 0, MakeHopId(2, 1)};
  EXPECT_EQ(Join::ConstructFromHopIds(database_, hops).GetDesc(), stableName.GetDesc());
}

TEST_F(JoinTest, AnUnresolvedPathHasNoCells) {
  for (const char* path : {"", "horses.Age", "Horses.age", "Horses.fkStable.Barns.Name", "Horses.fkStable.Stables.X"}) {
    const Join join(database_, path);
    // Sorting by an unresolved path must leave the rows alone, which the last check of this test
    // confirms by finding them still in key order.
    join.Sort(SortDirection::Descending);
    EXPECT_FALSE(join.Resolve(1).HasCell()) << path;
    EXPECT_EQ(join.GetDataType(), ColumnType::None) << path;
    EXPECT_EQ(join.FindIntData(0), -1) << path;
  }
  EXPECT_EQ(OnHorses("fkStable.Barns.Name").GetDesc(), "Horses.fkStable");
  EXPECT_THAT(horses_->GetSortedKeys(), ElementsAre(1, 2, 3, 4));
}

TEST_F(JoinTest, SortsRowsWithoutACellFirstAndFindsInIndexOrder) {
  horses_->Sort("ID", SortDirection::Descending);
  EXPECT_EQ(OnHorses("Age").FindIntData(5), 1);
  // The search runs in index order even when a sorted position is asked for. The table is sorted
  // 4, 3, 2, 1 and horses 1 and 3 are both aged 5: index order finds horse 1, at sorted position
  // 3, where a search in sorted order would have stopped at horse 3.
  EXPECT_EQ(OnHorses("Age").FindIntData(5, Sorted), 3);
  EXPECT_EQ(OnHorses("Form").FindFloatData(5.9f, Index), 1);
  EXPECT_EQ(OnHorses("Name").FindStringData("ash"), -1);

  const Join stableName = OnHorses("fkStable.Stables.Name");
  // Horses without a stable have no cell to compare, so they do not match an empty string here,
  // though a query's string condition does read them as empty.
  EXPECT_EQ(stableName.FindStringData(""), -1);
  stableName.Sort(SortDirection::Ascending);
  // The sort is stable and puts rows without a cell first in either direction. Coming from 4, 3,
  // 2, 1, horses 4 and 2 keep their order, then East (1) precedes North (3); descending swaps only
  // those last two.
  EXPECT_THAT(stableName.GetSortedKeys(), ElementsAre(4, 2, 1, 3));
  stableName.Sort(SortDirection::Descending);
  OnHorses("Age").Sort(SortDirection::Unchanged);
  EXPECT_THAT(stableName.GetSortedKeys(), ElementsAre(4, 2, 3, 1));
}

TEST_F(JoinTest, OneOffPathsAddressTheSameCells) {
  horses_->Sort("Age", SortDirection::Ascending);
  database_.SetStringData("Horses.fkStable.Stables.Name", Key, 1, "West");
  EXPECT_EQ(database_.GetStringData("..Stables..Name.", Index, 1), "West");
  EXPECT_EQ(database_.GetStringData("Horses.Name", Sorted, 0), "Birch");
  // The path breaks at Barns, so the read falls back on the last part that resolved, fkStable,
  // whose value for horse 1 is 2.
  EXPECT_EQ(database_.GetIntData("Horses.fkStable.Barns.Name", Key, 1), 2);
  EXPECT_FALSE(database_.ResolvePath("Horses.Age", SourceRow, 0).HasCell());
  EXPECT_FALSE(database_.ResolvePath("Horses.Age", Index, 4).HasCell());
  for (const char* path : {"", "Horses", "Horses.X", "Horses.fkStable.Stables"}) {
    EXPECT_FALSE(database_.ResolvePath(path, Key, 1).HasCell()) << path;
  }
  for (const int key : {0, 2, 4}) EXPECT_FALSE(database_.ResolvePath("Horses.fkStable.Stables.ID", Key, key).HasCell());
}

TEST_F(ViewTest, ColumnsAreAppendedAsTheyAreSelected) {
  DatabaseSubset subset(database_);
  TableSubset& view = *subset.SelectTable("Horses");
  EXPECT_EQ(subset.SelectHop(MakeHopId(horses_->GetId(), 3)), &view);
  EXPECT_EQ(subset.SelectTable("Barns"), nullptr);
  EXPECT_FALSE(Join(subset, "Horses.Age").IsResolved());
  // The empty pattern adds nothing, and a column that is already selected is not added twice. The
  // later star keeps the places already taken and appends the rest.
  for (const char* pattern : {"", "f*", "Ag", "Age", "Form"}) view.SelectColumns(pattern);
  EXPECT_EQ(ColumnNames(view), "ID Form fkStable Age ");
  view.SelectColumns("*");
  EXPECT_EQ(ColumnNames(view), "ID Form fkStable Age Name Places Times ");
  EXPECT_EQ(subset.GetIntData("Horses.Age", Key, 2), 3);
}

TEST_F(ViewTest, IndexesCountInTheSelectionButAKeyReachesAnyRow) {
  // The second 2 and the rows out of range, -1 and 4, are ignored, which leaves Cedar at index 0
  // and Ash at index 1.
  for (const int row : {2, 0, 2, -1, 4}) view_->SelectRow(row);
  const Join name(subset_, "Horses.Name");
  EXPECT_EQ(name.GetString(AtIndex(0)), "Cedar");
  EXPECT_EQ(name.GetString(AtIndex(2)), "");
  EXPECT_EQ(name.GetString(2), "Birch");
  EXPECT_FALSE(view_->IsKey(2));
  EXPECT_EQ(view_->ConvertRowRef(2, Key, Index), kNoRow);
  EXPECT_EQ(view_->ConvertRowRef(1, SourceRow, Key), 2);
  EXPECT_EQ(view_->ConvertRowRef(0, SourceRow, Index), 1);
}

TEST_F(ViewTest, AViewOfAViewFollowsTheTable) {
  for (const int row : {3, 1}) view_->SelectRow(row);
  TableSubset nested;
  nested.Attach(*view_);
  nested.SelectRow(1);
  // A row added through the nested view also enters the view beneath it and the table, where it
  // gets key 5.
  nested.AddRow();
  horses_->DeleteRow(1);
  nested.PurgeDeletedRows();
  EXPECT_THAT(nested.GetKeys(), ElementsAre(2, 5));
  EXPECT_THAT(view_->GetKeys(), ElementsAre(2, 4, 5));

  view_->SetName("Stables");
  EXPECT_EQ(view_->GetName(), "Stables");
  EXPECT_EQ(nested.GetNumRows(), 0);
}

TEST(LifetimeTest, WhatOutlivesItsDatabaseReadsDefaults) {
  auto database = std::make_unique<Database>();
  FillSampleDatabase(*database);
  auto subset = std::make_unique<DatabaseSubset>(*database);
  TableSubset& view = *subset->SelectTable("Horses");
  view.SelectAllRows();
  const std::array joins = {Join(*database, "Horses.ID"), Join(*subset, "Horses.ID")};
  Query query(*subset);
  query.SelectTable("Horses");
  // Runs twice, first without the database and then without the subset as well. The reference to
  // the view came from the subset, so this lambda must not touch it.
  const auto useAll = [&] {
    query.SelectTable("Horses");
    query.SelectWhereIntEqual("Horses.Age", 5);
    query.Execute();
    for (const Join& join : joins) {
      join.Sort(SortDirection::Shuffle);
      EXPECT_EQ(join.GetInt(1), 0);
      EXPECT_EQ(join.GetDataType(), ColumnType::None);
      EXPECT_THAT(join.GetKeys(), IsEmpty());
    }
  };

  database.reset();
  useAll();
  view.SelectAllRows();
  EXPECT_EQ(view.AddRow(), kNoRow);
  EXPECT_EQ(view.GetName(), "");
  EXPECT_EQ(subset->SelectTable("Stables"), nullptr);
  subset.reset();
  useAll();
}

TEST_F(QueryTest, ComparesInTheConditionsType) {
  // The type in the condition's name decides how a cell is read. Horse 2 has a form of 5.9: as an
  // int it equals 5 and is not greater than 5, as a float it is greater. A column that does not
  // exist reads as 0, so comparing it with 0 selects every horse.
  const struct {
    std::function<void(Query&)> where;
    std::vector<int> keys;
  } cases[] = {
      {[](Query& q) { q.SelectWhereIntEqual("Horses.Form", 5); }, {2}},
      {[](Query& q) { q.SelectWhereIntEqual("Horses.Missing", 0); }, {1, 2, 3, 4}},
      {[](Query& q) { q.SelectWhereIntDifferent("Horses.Age", 5); }, {2, 4}},
      {[](Query& q) { q.SelectWhereIntLessThan("Horses.Age", 4); }, {2}},
      {[](Query& q) { q.SelectWhereIntGreaterThan("Horses.Form", 5); }, {}},
      {[](Query& q) { q.SelectWhereFloatEqual("Horses.Age", 5); }, {1, 3}},
      {[](Query& q) { q.SelectWhereFloatDifferent("Horses.Form", 0); }, {1, 2, 3}},
      {[](Query& q) { q.SelectWhereFloatLessThan("Horses.Form", 0.5f); }, {3, 4}},
      {[](Query& q) { q.SelectWhereFloatGreaterThan("Horses.Form", 5); }, {2}},
      {[](Query& q) { q.SelectWhereStringEqual("Horses.fkStable.Stables.Name", ""); }, {2, 4}},
      {[](Query& q) { q.SelectWhereStringDifferent("Horses.Name", "Ash"); }, {2, 3, 4}},
      {[](Query& q) { q.SelectWhereStringLessThan("Horses.Name", "B"); }, {1, 4}},
      {[](Query& q) { q.SelectWhereStringGreaterThan("Horses.Name", "Birch"); }, {3}},
  };
  Query query(subset_);
  query.SelectTable("Horses");
  for (const auto& test : cases) {
    // Execute only adds rows, so the last case's rows must go first. Its conditions need no
    // clearing, because a plain Execute drops them.
    subset_.Clear();
    test.where(query);
    query.Execute();
    EXPECT_EQ(view_->GetKeys(), test.keys) << "case " << &test - cases;
  }
}

TEST_F(QueryTest, OnlyAddsRowsToEveryTableReached) {
  const TableSubset& stables = *subset_.SelectTable("Stables");
  Query query(subset_);
  for (const char* path : {"Horses", "Horses.fkStable.Stables", "Horses.fkStable.Barns"}) query.SelectTable(path);
  query.SelectWhereIntEqual("Horses.Age", 5);
  query.SelectWhereFloatLessThan("Horses.Form", 0);
  // Passing true keeps the conditions for the next call. The second run therefore finds horse 3
  // again and adds no duplicate, and it then drops the conditions, so the third run appends all
  // the other horses after it.
  query.Execute(true);
  query.Execute();
  EXPECT_THAT(view_->GetKeys(), ElementsAre(3));
  EXPECT_THAT(stables.GetKeys(), ElementsAre(1));

  query.Execute();
  EXPECT_THAT(view_->GetKeys(), ElementsAre(3, 1, 2, 4));
  EXPECT_THAT(stables.GetKeys(), ElementsAre(1, 2));
}

}  // namespace

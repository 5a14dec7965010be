/*
 * Times joins, queries, sorts, row deletion and saving on a generated world of countries, stables
 * and horses. World fills the engine's tables from a fixed seed, and Sqlite copies such a world
 * into a connection of its own through Prepare, Copy and Run. The engine's benchmarks build one
 * World before the timed loop and reuse it on each pass, so a pass that changes rows has to leave
 * them fit for the next. Counters beside the times give the rows found or the allocations made.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zlib.h>

#include <memory>

#include "core/log.h"
#include "core/random.h"
#include "database/database_manager.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/sample_database.h"
#include "tests/support/scratch_directory.h"

// Each benchmark of the engine is followed by its yardstick: SQLite in memory on the same rows, or zlib alone.
namespace {

constexpr int kCountries = 10;
constexpr int kStables = 100;
constexpr int kUsualHorses = 2000;

// ID goes in first as column 0, so the columns of the list start at index 1. World and
// Sqlite::Copy both count on that.
Table& AddTable(Database& database, const char* name,
                std::initializer_list<std::pair<const char*, ColumnType>> columns) {
  Table& table = database.AddTable(name);
  table.AddColumn("ID", ColumnType::Int);
  for (const auto& [columnName, type] : columns) table.AddColumn(columnName, type);
  return table;
}

struct World {
  explicit World(int64_t horseCount) {
    using enum ColumnType;
    // The fixed seed comes before any random value is drawn, so that worlds of one size hold the
    // same rows and the engine and SQLite answer for the same data.
    SeedRandom(1);
    Table& countries = AddTable(database, "Countries", {{"Tax", Int}});
    for (int i = 0; i < kCountries; ++i) countries.GetColumn(1)->SetInt(countries.AddRow(), i);

    Table& stables = AddTable(database, "Stables", {{"fkCountry", Int}, {"Fame", Float}});
    for (int i = 0; i < kStables; ++i) {
      // Keys count from 1 and rows from 0: stable row 0 gets country 1, row 9 gets country 10 and
      // row 10 gets country 1 again.
      stables.GetColumn(1)->SetInt(stables.AddRow(), 1 + i % kCountries);
      stables.GetColumn(2)->SetFloat(i, RandUnit());
    }

    Table& horses = AddTable(database, "Horses", {{"fkStable", Int}, {"Age", Int}, {"Form", Float}, {"Name", String}});
    for (int i = 0; i < horseCount; ++i) {
      horses.AddRow();
      horses.GetColumn(1)->SetInt(i, 1 + RandBelow(kStables));
      horses.GetColumn(2)->SetInt(i, 2 + RandBelow(8));
      horses.GetColumn(3)->SetFloat(i, RandUnit());
      horses.GetColumn(4)->SetString(i, FormatText("Horse %d", Rand()));
    }
  }

  Database database;
};

// Statements must be gone before the connection closes, as sqlite3_close refuses while one is
// left. The benchmarks declare theirs after the Sqlite object, so they are destroyed first.
class Sqlite {
 public:
  using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

  explicit Sqlite(const World& world) {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(":memory:", &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    connection_.reset(opened);
    // One transaction takes all the inserts, instead of one for each row. It stays open for the
    // later reads, which see the rows because they use the same connection.
    Execute("BEGIN");
    for (int index = 0; index < world.database.GetNumTables(); ++index) Copy(*world.database.GetTable(index));
  }

  Statement Prepare(const std::string& sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection_.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) std::abort();
    return {statement, sqlite3_finalize};
  }

  // Gives the number of rows.
  static int Run(const Statement& statement) {
    // CREATE and INSERT do their work in the first step and give 0 rows. The reset at the end lets
    // the same statement be bound and run again.
    int rows = 0;
    for (; sqlite3_step(statement.get()) == SQLITE_ROW; ++rows)
      benchmark::DoNotOptimize(sqlite3_column_int(statement.get(), 0));
    sqlite3_reset(statement.get());
    return rows;
  }

 private:
  void Execute(const std::string& sql) const { Run(Prepare(sql)); }

  // Builds the column list and the parameter marks side by side. Stables gives "ID INTEGER PRIMARY
  // KEY, fkCountry INTEGER, Fame" and "?, ?, ?". As INTEGER PRIMARY KEY, the ID is SQLite's own
  // row key, so the joins need no further index.
  void Copy(const Table& table) const {
    std::string columns = "ID INTEGER PRIMARY KEY";
    std::string values = "?";
    for (int column = 1; column < table.GetNumColumns(); ++column) {
      const ColumnType type = table.GetColumnType(column);
      columns += ", " + table.GetColumnName(column) + (type == ColumnType::Int ? " INTEGER" : "");
      values += ", ?";
    }
    Execute("CREATE TABLE " + table.GetName() + " (" + columns + ")");
    const Statement insert = Prepare("INSERT INTO " + table.GetName() + " VALUES (" + values + ")");
    for (int row = 0; row < table.GetNumRows(); ++row) {
      for (int column = 0; column < table.GetNumColumns(); ++column) {
        const CellCursor cell = table.GetCellFromIndex(column, row);
        if (table.GetColumnType(column) == ColumnType::String) {
          // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text has to stay
          // in place until Run has inserted the row. Parameters count from 1, columns from 0.
          sqlite3_bind_text(insert.get(), column + 1, cell.GetString().c_str(), -1, SQLITE_STATIC);
        } else {
          // Whole numbers go in as doubles too: a column declared INTEGER turns them back into
          // integers.
          sqlite3_bind_double(insert.get(), column + 1, cell.GetFloat());
        }
      }
      Run(insert);
    }
  }

  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection_{nullptr, sqlite3_close};
};

// The first size is the one the SQLite yardsticks use, so only there can the two be compared
// directly.
void Sizes(benchmark::internal::Benchmark* benchmark) { benchmark->Arg(kUsualHorses)->Arg(20'000)->Arg(200'000); }

// Walks the keys 1 to count in a ring: with a count of 2000, 0 gives 1, 1999 gives 2000 and 2000
// gives 1.
int NextKey(int key, int64_t count) { return key == count ? 1 : key + 1; }

void ReadThroughTwoKeys(benchmark::State& state) {
  World world(state.range(0));
  // The path names a table, a key column in it, the table that key points to, and so on, with the
  // value's column last.
  const Join tax(world.database, "Horses.fkStable.Stables.fkCountry.Countries.Tax");
  int key = 0;
  const AllocationCounter allocations;
  for (auto _ : state) benchmark::DoNotOptimize(tax.GetInt(key = NextKey(key, state.range(0))));
  // Taken before state.counters is touched, because a new entry in that map allocates as well.
  const auto allocationCount = static_cast<double>(allocations.Count());
  state.counters["allocations"] = allocationCount;
}
BENCHMARK(ReadThroughTwoKeys)->Apply(Sizes);

void ReadThroughTwoKeysSqlite(benchmark::State& state) {
  // The World is a temporary that ends with this line. The rows have been copied by then.
  const Sqlite sqlite{World(kUsualHorses)};
  const auto read = sqlite.Prepare(
      "SELECT Tax FROM Horses JOIN Stables ON Stables.ID = fkStable JOIN Countries ON Countries.ID = fkCountry "
      "WHERE Horses.ID = ?");
  int key = 0;
  for (auto _ : state) {
    // Binding is allowed here because Run reset the statement after the pass before.
    sqlite3_bind_int(read.get(), 1, key = NextKey(key, kUsualHorses));
    Sqlite::Run(read);
  }
}
BENCHMARK(ReadThroughTwoKeysSqlite);

void QueryThreeConditions(benchmark::State& state) {
  World world(state.range(0));
  DatabaseSubset subset(world.database);
  const TableSubset& view = *subset.SelectTable("Horses");
  Query query(subset);
  query.SelectTable("Horses");
  for (auto _ : state) {
    // Each pass starts from a cleared subset and gives its conditions afresh, so the passes do
    // equal work. The view stays the same object throughout and counts the last pass's rows after
    // the loop.
    subset.Clear();
    query.SelectWhereIntGreaterThan("Horses.Age", 4);
    query.SelectWhereFloatLessThan("Horses.Form", 0.5f);
    query.SelectWhereIntDifferent("Horses.fkStable", 1);
    query.Execute();
  }
  state.counters["rows"] = view.GetNumRows();
}
BENCHMARK(QueryThreeConditions)->Apply(Sizes);

void RunInSqlite(benchmark::State& state, const char* sql) {
  const Sqlite sqlite{World(kUsualHorses)};
  const auto statement = sqlite.Prepare(sql);
  int rows = 0;
  for (auto _ : state) rows = Sqlite::Run(statement);
  state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(RunInSqlite, query, "SELECT ID FROM Horses WHERE Age > 4 AND Form < 0.5 AND fkStable <> 1");

void SortByJoinedValue(benchmark::State& state) {
  World world(state.range(0));
  const Join fame(world.database, "Horses.fkStable.Stables.Fame");
  for (auto _ : state) {
    // Sorting by ID, untimed, gives each pass the same starting order. Without it, later passes
    // would sort rows that are already in order of fame.
    state.PauseTiming();
    fame.GetFirstTable()->Sort("ID", SortDirection::Ascending);
    state.ResumeTiming();
    fame.Sort(SortDirection::Descending);
  }
}
BENCHMARK(SortByJoinedValue)->Apply(Sizes);
BENCHMARK_CAPTURE(RunInSqlite, sort,
                  "SELECT Horses.ID FROM Horses JOIN Stables ON Stables.ID = fkStable ORDER BY Fame DESC");

void DeleteHalfAndAddAgain(benchmark::State& state) {
  World world(state.range(0));
  Table& horses = *world.database.FindTable("Horses");
  for (auto _ : state) {
    // Removes the odd keys, 1,000 of 2,000, then adds rows until the table is back at its size, so
    // that the next pass starts with as many.
    for (int key = 1; key <= state.range(0); key += 2) horses.DeleteRow(key);
    horses.PurgeDeletedRows();
    while (horses.GetNumRows() < state.range(0)) horses.AddRow();
  }
}
BENCHMARK(DeleteHalfAndAddAgain)->Apply(Sizes);

void SaveCompressed(benchmark::State& state) {
  World world(state.range(0));
  const ScratchDirectory scratch;
  for (auto _ : state) {
    if (world.database.Save("bench.zdb", ChunkCompression::Zlib) != FileStatus::Ok) state.SkipWithError("not saved");
  }
}
BENCHMARK(SaveCompressed)->Apply(Sizes);

void CompressWithZlibAlone(benchmark::State& state) {
  World world(state.range(0));
  const Bytes plain = Serialized(world.database);
  Bytes packed(compressBound(plain.size()));
  for (auto _ : state) {
    // compress reads the room in the buffer from size and writes the packed length back, so it is
    // set again on each pass. compressBound gave room for the worst case.
    uLongf size = packed.size();
    benchmark::DoNotOptimize(compress(packed.data(), &size, plain.data(), plain.size()));
  }
}
BENCHMARK(CompressWithZlibAlone)->Apply(Sizes);

}  // namespace

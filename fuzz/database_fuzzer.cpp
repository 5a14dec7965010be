/*
 * Loads the input as a database twice. The first load goes into an empty database, to compare a
 * save with its reload; the second goes into a filled one that a subset is already looking at. A
 * broken expectation aborts, which the fuzzer reports as a crash.
 */
#include <cstdlib>

#include "core/chunk_reader.h"
#include "database/database_subset.h"
#include "fuzz/driver.h"
#include "tests/support/sample_database.h"

namespace {

bool Load(Database& database, ByteView file) {
  ChunkReader reader;
  return reader.OpenMemory(file) && database.Deserialize(reader);
}

}  // namespace

std::vector<Bytes> FuzzSeeds() {
  Database database;
  const Bytes empty = Serialized(database);
  FillSampleDatabase(database);
  return {empty, Serialized(database), Serialized(database, ChunkCompression::Zlib)};
}

// Whatever loads can be saved and comes back the same; whatever does not leaves no trace.
void FuzzOne(ByteView input) {
  Database built;
  if (Load(built, input)) {
    const Bytes saved = Serialized(built);
    Database again;
    if (!Load(again, saved) || Serialized(again) != saved) std::abort();
  }

  Database merged;
  FillSampleDatabase(merged);
  DatabaseSubset subset(merged);
  // The view is selected and sorted before the load, so that it has to follow whatever the load
  // does to its table.
  TableSubset& view = *subset.SelectTable("Horses");
  view.SelectColumns("*");
  view.SelectAllRows();
  view.Sort("Name", SortDirection::Descending);
  const Bytes before = Serialized(merged);
  if (!Load(merged, input) && Serialized(merged) != before) std::abort();
  // Loaded or refused, the view must list as many keys as the table has now.
  if (Serialized(subset).empty() || view.GetSortedKeys().size() != merged.FindTable("Horses")->GetKeys().size())
    std::abort();
}

/*
 * Applies the input as a delta to a filled database, once for each scope, and checks the database
 * afterwards. The seeds are deltas of a database in which a row was copied, another deleted and a
 * cell set.
 */
#include <cstdlib>

#include "core/chunk_reader.h"
#include "database/storage/delta.h"
#include "fuzz/driver.h"
#include "tests/support/sample_database.h"

namespace {

Bytes SampleDelta(ChunkCompression compression) {
  Database database;
  FillSampleDatabase(database);
  // Comes before the edits: WriteDelta gets only this database, with no earlier copy to compare it
  // with.
  database.BeginSynchronize();
  Table& horses = *database.FindTable("Horses");
  horses.AddAndCopyRow(horses, 0);
  horses.DeleteRow(2);
  database.SetStringData("Stables.Name", RowRefMode::Key, 1, "South");
  database.DeleteNow();

  ChunkWriter writer(compression);
  WriteDelta(writer, database);
  if (!writer.Close()) return {};
  return {writer.GetMemoryData().begin(), writer.GetMemoryData().end()};
}

}  // namespace

std::vector<Bytes> FuzzSeeds() { return {SampleDelta(ChunkCompression::None), SampleDelta(ChunkCompression::Zlib)}; }

// A delta that is refused leaves no trace, and one that is applied leaves a database that can still be saved.
void FuzzOne(ByteView input) {
  // Each scope gets a new database, so that what one pass applied cannot hide or cause a failure
  // in the next.
  for (const DeltaScope scope : {DeltaScope::CellsOnly, DeltaScope::RowsAndCells}) {
    Database database;
    FillSampleDatabase(database);
    database.BeginSynchronize();
    const Bytes before = Serialized(database);
    ChunkReader reader;
    const bool applied = reader.OpenMemory(input) && ApplyDelta(reader, database, scope);
    const Bytes after = Serialized(database);
    // Applying a delta must not itself count as a change, even though synchronizing has begun.
    if (after.empty() || (!applied && after != before) || database.FindTable("Horses")->HasChanges()) std::abort();
  }
}

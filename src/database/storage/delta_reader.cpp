/*
 * Brings a delta's row and cell changes into a live database. ReadDelta turns the chunks into one
 * TableChanges per known table, with cells left as raw bytes that have been measured against the
 * column's type. ApplyDelta then changes rows first and cells second, so that cells find the rows
 * just added. Rows are addressed by key, because a purge shifts their indexes.
 */
#include <algorithm>
#include <utility>

#include "database/database.h"
#include "database/storage/database_format.h"
#include "database/storage/delta.h"

// A delta is read and checked as a whole before any of it is applied.
namespace {

struct ColumnChanges {
  Column* column = nullptr;
  // One for each key of the table's changed rows.
  ByteView cells;
};

struct TableChanges {
  Table* table = nullptr;
  std::vector<int> deletedKeys;
  std::vector<int> addedKeys;
  std::vector<int> changedKeys;
  std::vector<ColumnChanges> columns;
};

std::vector<int> ReadKeys(ChunkReader& reader) {
  std::vector<int> keys = reader.Content().ReadArray<int>(reader.ReadInt());
  ExpectEndTag(reader);
  if (std::any_of(keys.begin(), keys.end(), [](int key) { return key < 1 || key > kMaxKey; })) reader.Fail();
  return keys;
}

// Of the current column chunk.
ByteView ReadCells(ChunkReader& reader) {
  ExpectChunk(reader, DatabaseChunk::Cells);
  const ByteView cells = reader.ReadBytes(reader.Content().Remaining());
  reader.LeaveChunk();
  return cells;
}

// Walks the cells without keeping them, to learn whether exactly count cells fill the bytes up to
// the chunk's padding. Each word is followed by its data, so one reader serves as the source of
// both. A negative count, as when no RowCount chunk came first, gives false.
bool HoldsExactly(ByteView cells, ColumnType type, int count) {
  ByteReader in(cells);
  for (int i = 0; i < count && !in.Failed(); ++i) ReadStoredCell(type, in, in);
  return count >= 0 && !in.Failed() && in.Remaining() == ChunkPadding(in.Position());
}

void ReadColumns(ChunkReader& reader, int rowCount, TableChanges& changes) {
  bool isFirst = true;
  // A second Columns chunk replaces the first instead of adding to it, which keeps the cells in
  // step with changedKeys.
  changes.changedKeys.clear();
  changes.columns.clear();
  ReadChunkList(reader, DatabaseChunk::Column, [&] {
    Column* column = changes.table->GetColumnByName(reader.GetChunkName().value_or(""));
    const ByteView cells = ReadCells(reader);
    // The first column in the list is taken as the keys, whatever its name; later ones are skipped
    // if the table lacks them or if they are its key column.
    if (std::exchange(isFirst, false)) {
      if (!HoldsExactly(cells, ColumnType::Int, rowCount)) reader.Fail();
      changes.changedKeys = ByteReader(cells).ReadArray<int>(rowCount);
    } else if (column && !column->IsKeyColumn()) {
      if (!HoldsExactly(cells, column->GetType(), rowCount)) reader.Fail();
      changes.columns.push_back({column, cells});
    }
  });
}

TableChanges ReadTableChanges(ChunkReader& reader, Table& table) {
  TableChanges changes{&table};
  int rowCount = -1;
  ReadChildren<DatabaseChunk>(reader, [&](DatabaseChunk id) {
    if (id == DatabaseChunk::DeletedKeys) changes.deletedKeys = ReadKeys(reader);
    if (id == DatabaseChunk::AddedKeys) changes.addedKeys = ReadKeys(reader);
    if (id == DatabaseChunk::RowCount) rowCount = reader.Content().Read<int32_t>();
    if (id == DatabaseChunk::Columns) ReadColumns(reader, rowCount, changes);
  });
  if (reader.Content().Remaining() > 0) reader.Fail();
  return changes;
}

std::vector<TableChanges> ReadDelta(ChunkReader& reader, const Database& database) {
  std::vector<TableChanges> delta;
  // A whole database has the same chunk ids, but its root has a name.
  if (reader.EnterChunk() && reader.GetChunkName()) reader.Fail();
  ExpectChunk(reader, DatabaseChunk::Tables);
  ReadChunkList(reader, DatabaseChunk::Table, [&] {
    Table* table = database.FindTable(reader.GetChunkName().value_or(""));
    if (!table) return;
    // LeavesTooManyKeysUnused counts each table's keys from their present state, so a table must
    // not come twice.
    if (std::ranges::any_of(delta, [table](const TableChanges& seen) { return seen.table == table; })) reader.Fail();
    delta.push_back(ReadTableChanges(reader, *table));
  });
  reader.LeaveChunk();
  reader.LeaveChunk();
  return delta;
}

bool LeavesTooManyKeysUnused(const std::vector<TableChanges>& delta, const Database& database) {
  int64_t unusedKeys = 0;
  for (int index = 0; index < database.GetNumTables(); ++index) {
    unusedKeys += database.GetTable(index)->GetHighestKey() - database.GetTable(index)->GetNumRows();
  }
  for (const TableChanges& changes : delta) {
    int highestKey = changes.table->GetHighestKey();
    for (const int key : changes.addedKeys) highestKey = std::max(highestKey, key);
    // With highest key 10 and 8 rows, 2 keys are unused. Adding 12 and 15 raises the highest by 5
    // and fills 2, which gives 2 + 5 - 2 = 5.
    unusedKeys += highestKey - changes.table->GetHighestKey() - std::ssize(changes.addedKeys);
  }
  return unusedKeys > kMaxUnusedKeys;
}

void ApplyRows(const TableChanges& changes) {
  Table& table = *changes.table;
  table.SuspendTracking(true);
  for (const int key : changes.deletedKeys) table.DeleteRow(key);
  // A row that was added here meanwhile gives way to the server's.
  for (const int key : changes.addedKeys) table.DeleteRow(key);
  // Deleted rows keep their place until this purge; the added rows are then appended after the
  // remaining ones.
  table.PurgeDeletedRows();
  for (const int key : changes.addedKeys) table.AddRow(key);
  table.SuspendTracking(false);
}

void ApplyCells(const TableChanges& changes) {
  for (const ColumnChanges& changed : changes.columns) {
    ByteReader in(changed.cells);
    for (const int key : changes.changedKeys) {
      // Read even when the key is not found here, or the next key would get this key's cell.
      const StoredCell cell = ReadStoredCell(changed.column->GetType(), in, in);
      const int row = changes.table->GetIndexFromKey(key);
      if (row != kNoRow) changed.column->SetStoredCell(row, cell);
    }
  }
}

}  // namespace

bool ApplyDelta(ChunkReader& reader, Database& database, DeltaScope scope) {
  const std::vector<TableChanges> delta = ReadDelta(reader, database);
  // With CellsOnly the row changes are still read and their keys checked, but not applied; cells
  // whose key has no row are passed over.
  const bool withRows = scope == DeltaScope::RowsAndCells;
  if (reader.Failed() || (withRows && LeavesTooManyKeysUnused(delta, database))) return false;
  for (const TableChanges& changes : delta) {
    if (withRows && !(changes.deletedKeys.empty() && changes.addedKeys.empty())) ApplyRows(changes);
    ApplyCells(changes);
  }
  return true;
}

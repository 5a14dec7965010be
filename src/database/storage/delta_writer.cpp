/*
 * Writes the changes of each changed table in the form that ApplyDelta reads. Deleted and added
 * keys come from the change states; the cells come from rows that are added or modified, limited
 * to the key column and the dirty columns. The result is a grid: each written column has a cell
 * for every changed row, including cells that did not change themselves.
 */
#include "database/database.h"
#include "database/storage/database_format.h"
#include "database/storage/delta.h"

namespace {

void WriteKeys(ChunkWriter& writer, DatabaseChunk id, const std::vector<int>& keys) {
  if (!keys.empty()) WriteArrayChunk(writer, id, keys);
}

void WriteChangedCells(ChunkWriter& writer, const Column& column, std::span<const int> rows) {
  writer.BeginChunk(DatabaseChunk::Column, column.GetName());
  writer.BeginChunk(DatabaseChunk::Cells);
  for (const int row : rows) {
    const StoredCell cell = column.GetStoredCell(row);
    writer.WriteRaw(cell.word);
    writer.WriteBytes(cell.data);
  }
  writer.EndChunk();
  writer.EndChunk();
}

void WriteChangedRows(ChunkWriter& writer, const Table& table) {
  std::vector<int> rows;
  for (int row = 0; row < table.GetNumRows(); ++row) {
    if (table.IsRowChanged(row)) rows.push_back(row);
  }
  // A table with deletions alone gets neither RowCount nor Columns.
  if (rows.empty()) return;

  std::vector<const Column*> columns;
  for (int index = 0; index < table.GetNumColumns(); ++index) {
    // The key column goes along even when it is not dirty, because the reader takes the rows' keys
    // from it.
    if (index == kKeyColumn || table.GetColumn(index)->IsDirty()) columns.push_back(table.GetColumn(index));
  }
  // Must come before Columns: ReadColumns needs the count to measure the cells.
  WriteNumberChunk(writer, DatabaseChunk::RowCount, static_cast<int>(rows.size()));
  WriteListChunk(writer, DatabaseChunk::Columns, columns,
                 [&](ChunkWriter& out, const Column* column) { WriteChangedCells(out, *column, rows); });
}

void WriteTableChanges(ChunkWriter& writer, const Table& table) {
  writer.BeginChunk(DatabaseChunk::Table, table.GetName());
  WriteKeys(writer, DatabaseChunk::DeletedKeys, table.GetChangeStates()->GetKeys(RowChangeState::Deleted));
  WriteKeys(writer, DatabaseChunk::AddedKeys, table.GetChangeStates()->GetKeys(RowChangeState::Added));
  WriteChangedRows(writer, table);
  writer.EndChunk();
}

}  // namespace

void WriteDelta(ChunkWriter& writer, const Database& database) {
  std::vector<const Table*> tables;
  for (int index = 0; index < database.GetNumTables(); ++index) {
    if (database.GetTable(index)->HasChanges()) tables.push_back(database.GetTable(index));
  }
  // No name here: ReadDelta refuses a root that has one.
  writer.BeginChunk(DatabaseChunk::Root);
  WriteListChunk(writer, DatabaseChunk::Tables, tables,
                 [](ChunkWriter& out, const Table* table) { WriteTableChanges(out, *table); });
  writer.EndChunk();
}

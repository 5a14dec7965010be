/*
 * Stores a database as nested chunks: root, tables, columns. Serialize runs DeleteNow and
 * FindFault before it begins the first chunk, so a refused database adds nothing to the writer.
 * WriteTable works out the source row of each row once and shares the list with every WriteColumn,
 * which keeps the cells of all columns in one row order.
 */
#include "core/log.h"
#include "database/database_interface.h"
#include "database/storage/database_format.h"

namespace {

// Goes over the rows twice: the first pass collects the words and the pool size, which has to be
// written ahead of the data, and the second writes the data. Both follow sourceRows, since the
// reader hands out pool bytes to the cells in turn.
void WriteColumn(ChunkWriter& writer, const Column& column, std::span<const int> sourceRows) {
  std::vector<int32_t> words;
  size_t poolSize = 0;
  if (HoldsCells(column.GetType())) {
    words.reserve(sourceRows.size());
    for (const int row : sourceRows) {
      const StoredCell cell = column.GetStoredCell(row);
      words.push_back(cell.word);
      poolSize += cell.data.size();
    }
  }

  writer.BeginChunk(DatabaseChunk::Column, column.GetName());
  WriteNumberChunk(writer, DatabaseChunk::ColumnId, column.GetId());
  WriteNumberChunk(writer, DatabaseChunk::ColumnType, CodeOf(column.GetType()), column.GetName());
  // A type without cells still gets a Cells chunk, an empty one.
  writer.BeginChunk(DatabaseChunk::Cells);
  writer.WriteArray(words);
  writer.EndChunk();
  // Without data there is no Pool chunk; the reader then starts from an empty pool.
  if (poolSize > 0) {
    writer.BeginChunk(DatabaseChunk::Pool);
    writer.WriteRaw<uint32_t>(poolSize);
    for (const int row : sourceRows) writer.WriteBytes(column.GetStoredCell(row).data);
    writer.EndChunk();
  }
  writer.EndChunk();
}

void WriteTable(ChunkWriter& writer, const TableInterface& table) {
  // With source rows 4 and 9, each column that holds cells stores two, taken from its rows 4 and
  // 9.
  std::vector<int> sourceRows(table.GetNumRows());
  for (int index = 0; index < table.GetNumRows(); ++index) sourceRows[index] = table.GetSourceRow(index);
  std::vector<const Column*> columns(table.GetNumColumns());
  for (int index = 0; index < table.GetNumColumns(); ++index) columns[index] = table.GetColumn(index);

  writer.BeginChunk(DatabaseChunk::Table, table.GetName());
  WriteNumberChunk(writer, DatabaseChunk::TableId, table.GetId());
  WriteNumberChunk(writer, DatabaseChunk::RowCount, table.GetNumRows());
  WriteNumberChunk(writer, DatabaseChunk::HighestColumnId, table.GetHighestColumnId());
  WriteListChunk(writer, DatabaseChunk::Columns, columns,
                 [&](ChunkWriter& out, const Column* column) { WriteColumn(out, *column, sourceRows); });
  writer.EndChunk();
}

}  // namespace

bool DatabaseInterface::Serialize(ChunkWriter& writer) {
  DeleteNow();
  if (const std::optional<std::string> fault = FindFault(*this)) {
    LogPrintf("Database %s cannot be stored: %s.\n", name_.c_str(), fault->c_str());
    return false;
  }
  std::vector<const TableInterface*> tables(GetNumTables());
  for (int index = 0; index < GetNumTables(); ++index) tables[index] = GetTable(index);

  writer.BeginChunk(DatabaseChunk::Root, kDatabaseRootName);
  WriteNumberChunk(writer, DatabaseChunk::HighestTableId, GetHighestTableId());
  WriteListChunk(writer, DatabaseChunk::Tables, tables,
                 [](ChunkWriter& out, const TableInterface* table) { WriteTable(out, *table); });
  writer.EndChunk();
  return true;
}

FileStatus DatabaseInterface::Save(std::string_view fileName, ChunkCompression compression) {
  ChunkWriter writer(compression);
  // Close counts too: unless it succeeds, the file is not reported as saved.
  if (writer.Open(fileName) && Serialize(writer) && writer.Close()) return FileStatus::Ok;
  LogPrintf("Database %s could not be saved to %s.\n", name_.c_str(), std::string(fileName).c_str());
  return FileStatus::CannotWrite;
}

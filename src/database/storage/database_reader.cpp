/*
 * Reads stored chunks into tables and installs them. ReadTable gathers all chunks of a table
 * before it adds any column. Deserialize then either takes the tables whole, if the database has
 * none, or hands those with matching names to MergeTable, which moves cells into the existing
 * columns. The key maps are rebuilt last, from the key cells.
 */
#include "core/log.h"
#include "database/database.h"
#include "database/storage/database_format.h"

// A file is read into a database of its own, which is checked as a whole before anything of it is taken over.
namespace {

// A missing chunk leaves a value that the checks refuse.
constexpr int kMissing = -1;

// name does not own its characters, so a StoredColumn must not outlive the bytes behind the
// reader.
struct StoredColumn {
  std::string_view name;
  int id = kMissing;
  std::optional<ColumnType> type;
  ByteView words;
  ByteView pool;
};

StoredColumn ReadColumn(ChunkReader& reader) {
  StoredColumn column{reader.GetChunkName().value_or("")};
  ReadChildren<DatabaseChunk>(reader, [&](DatabaseChunk id) {
    ByteReader& in = reader.Content();
    if (id == DatabaseChunk::ColumnId) column.id = in.Read<int32_t>();
    if (id == DatabaseChunk::ColumnType) column.type = in.Read<ColumnType>();
    if (id == DatabaseChunk::Cells) column.words = in.Take(in.Remaining());
    // The pool starts with its own byte count. Cells has none and is taken to the end of the
    // chunk, so AddColumn checks its size against the row count.
    if (id == DatabaseChunk::Pool) column.pool = in.Take(in.Read<uint32_t>());
  });
  return column;
}

bool AddColumn(Table& table, const StoredColumn& stored) {
  if (!stored.type || stored.name.size() > Column::kMaxNameLength) return false;
  const int cellCount = HoldsCells(*stored.type) ? table.GetNumRows() : 0;
  // Each cell has one 32-bit word: 10 rows need 40 bytes, and a type that holds no cells needs 0.
  if (stored.words.size() != cellCount * sizeof(int32_t)) return false;

  Column& column = table.AddColumn(stored.name, *stored.type);
  column.SetId(stored.id);
  ByteReader words(stored.words);
  ByteReader pool(stored.pool);
  for (int row = 0; row < cellCount; ++row) column.SetStoredCell(row, ReadStoredCell(*stored.type, words, pool));
  // Every pool byte must belong to a cell: too few fail the pool reader, and bytes left over
  // refuse the column as well.
  return !pool.Failed() && pool.Remaining() == 0;
}

bool ReadTable(ChunkReader& reader, Table& table) {
  int rowCount = kMissing;
  int highestColumnId = kMissing;
  std::optional<std::vector<StoredColumn>> columns;
  table.SetId(kMissing);
  ReadChildren<DatabaseChunk>(reader, [&](DatabaseChunk id) {
    if (id == DatabaseChunk::TableId) table.SetId(reader.Content().Read<int32_t>());
    if (id == DatabaseChunk::RowCount) rowCount = reader.Content().Read<int32_t>();
    if (id == DatabaseChunk::HighestColumnId) highestColumnId = reader.Content().Read<int32_t>();
    if (id == DatabaseChunk::Columns) {
      columns.emplace();
      ReadChunkList(reader, DatabaseChunk::Column, [&] { columns->push_back(ReadColumn(reader)); });
    }
  });
  // columns is optional so that a missing Columns chunk is refused here while an empty list
  // passes.
  if (reader.Failed() || rowCount < 0 || !columns) return false;

  // AddColumn takes the number of cells from the table, so the row count comes first.
  table.SetNumRows(rowCount);
  for (const StoredColumn& column : *columns) {
    if (!AddColumn(table, column)) return false;
  }
  // Set last, because each AddColumn after the first raises the highest id.
  table.SetHighestColumnId(highestColumnId);
  return true;
}

bool ReadDatabase(ChunkReader& reader, Database& database) {
  int highestTableId = kMissing;
  bool hasTables = false;
  if (!reader.EnterChunk() || reader.GetChunkName() != kDatabaseRootName) return false;
  ReadChildren<DatabaseChunk>(reader, [&](DatabaseChunk id) {
    if (id == DatabaseChunk::HighestTableId) highestTableId = reader.Content().Read<int32_t>();
    if (id != DatabaseChunk::Tables) return;
    hasTables = true;
    ReadChunkList(reader, DatabaseChunk::Table, [&] {
      Table& table = database.AddTable(reader.GetChunkName().value_or(""));
      if (database.GetNumTables() > kMaxTableId || !ReadTable(reader, table)) reader.Fail();
    });
  });
  reader.LeaveChunk();
  database.SetHighestTableId(highestTableId);
  return !reader.Failed() && hasTables && !FindFault(database);
}

void MergeTable(Table& table, Table& stored) {
  table.ClearForReload();
  table.SetNumRows(stored.GetNumRows());
  for (int index = 0; index < stored.GetNumColumns(); ++index) {
    Column& storedColumn = *stored.GetColumn(index);
    // The keys are the keys, whatever their column is called.
    Column* column = index == kKeyColumn ? table.GetColumn(kKeyColumn) : table.GetColumnByName(storedColumn.GetName());
    // A stored column that bears the key column's name but is not itself the key column must not
    // overwrite the keys.
    if (!column || (index != kKeyColumn && column->IsKeyColumn())) continue;
    // A differing type is only logged; the cells are still handed over.
    if (column->GetType() != storedColumn.GetType()) {
      LogPrintf("Column %s.%s was stored with another type.\n", table.GetName().c_str(), column->GetName().c_str());
    }
    column->TakeCells(storedColumn);
  }
  table.RebuildKeyMap();
}

}  // namespace

bool Database::Deserialize(ChunkReader& reader) {
  Database stored;
  if (!ReadDatabase(reader, stored)) return false;

  EndSynchronize();
  source_ = {};
  if (tables_.empty()) {
    tables_ = std::move(stored.tables_);
    highestTableId_ = stored.highestTableId_;
    for (const auto& table : tables_) table->RebuildKeyMap();
  } else {
    // Stored tables with no namesake here are dropped with `stored`; tables here that the file
    // lacks are not merged.
    for (const auto& storedTable : stored.tables_) {
      if (Table* table = FindTable(storedTable->GetName())) MergeTable(*table, *storedTable);
    }
    DeleteNow();
  }
  return true;
}

FileStatus Database::Load(std::string_view fileName) {
  const std::optional<Bytes> contents = platform::ReadFile(fileName);
  ChunkReader reader;
  if (contents && reader.OpenMemory(*contents) && Deserialize(reader)) return FileStatus::Ok;
  LogPrintf("Database file %s %s.\n", std::string(fileName).c_str(), contents ? "is damaged" : "cannot be read");
  return contents ? FileStatus::Damaged : FileStatus::CannotRead;
}

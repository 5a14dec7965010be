/*
 * Appends tables under rising ids, and replaces a database's contents with a deep copy of another
 * database or view, built table by table in a temporary and moved in last.
 */
#include "database/database.h"

namespace {

void CopyTable(Table& table, const TableInterface& source) {
  table.SetId(source.GetId());
  table.SetNumRows(source.GetNumRows());
  for (int index = 0; index < source.GetNumColumns(); ++index) {
    Column& column = table.AddColumn(source.GetColumnName(index), source.GetColumnType(index));
    column.SetId(source.GetColumnId(index));
    for (int row = 0; row < source.GetNumRows(); ++row) {
      column.CopyCell(row, source.GetCellFromIndex(index, row), Tracking::Off);
    }
  }
  table.SetHighestColumnId(source.GetHighestColumnId());
  table.RebuildKeyMap();
}

}  // namespace

Table& Database::AddTable(std::string_view name) {
  CreateTables(1);
  tables_.back()->SetName(name);
  return *tables_.back();
}

void Database::CreateTables(int count) {
  for (int i = 0; i < count; ++i) tables_.push_back(std::make_unique<Table>(++highestTableId_));
}

void Database::DeleteAllTables() {
  tables_.clear();
  highestTableId_ = 0;
}

void Database::CopyFrom(const DatabaseInterface& source) {
  // The source may be a view of this very database.
  Database copy;
  for (int index = 0; index < source.GetNumTables(); ++index) {
    const TableInterface& table = *source.GetTable(index);
    CopyTable(copy.AddTable(table.GetName()), table);
  }
  // The copied tables carry the source's ids, so the counter must come from there too: with tables
  // 2 and 5 the temporary has counted only to 2, and a later table would in time get 5 again.
  highestTableId_ = source.GetHighestTableId();
  tables_ = std::move(copy.tables_);
}

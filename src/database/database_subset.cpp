/*
 * Builds a view of a database table by table, looking each one up in the parent and attaching one
 * TableSubset to it on first selection, which later selections of that table return again.
 */
#include "database/database_subset.h"

TableSubset* DatabaseSubset::SelectTable(std::string_view name) {
  const Table* table = parent_ ? GetParent()->FindTable(name) : nullptr;
  return table ? SelectHop(MakeHopId(table->GetId())) : nullptr;
}

TableSubset* DatabaseSubset::SelectHop(HopId hop) {
  TableInterface* table = parent_ ? GetParent()->GetTableById(TableIdOf(hop)) : nullptr;
  if (!table) return nullptr;
  auto* view = static_cast<TableSubset*>(GetTableById(TableIdOf(hop)));
  if (!view) {
    CreateTables(1);
    view = tables_.back().get();
    view->Attach(*table);
  }
  // MakeHopId(3, 2) is 770, which adds column 2 to the view of table 3.
  if (ColumnIdOf(hop) != kTableOnly) view->AddColumnById(ColumnIdOf(hop));
  return view;
}

void DatabaseSubset::Clear() {
  for (const auto& view : tables_) view->Refresh();
}

int DatabaseSubset::GetHighestTableId() const { return parent_ ? GetParent()->GetHighestTableId() : 0; }

void DatabaseSubset::CreateTables(int count) {
  for (int i = 0; i < count; ++i) tables_.push_back(std::make_unique<TableSubset>(parent_));
}

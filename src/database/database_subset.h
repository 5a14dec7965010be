#pragma once

#include <memory>
#include <vector>

#include "database/database.h"
#include "database/table_subset.h"

// A view of a database: one TableSubset for each table selected.
class DatabaseSubset final : public DatabaseInterface {
 public:
  explicit DatabaseSubset(Database& parent, std::string_view name = {}) : DatabaseInterface(name), parent_(&parent) {}

  // Null once it is gone.
  Database* GetParent() const { return parent_.Get(); }

  // Both give the table's view, which starts with only its key column and no rows; null when there is no such table.
  TableSubset* SelectTable(std::string_view name);
  TableSubset* SelectHop(HopId hop);
  // Leaves no row selected.
  void Clear();

  DatabaseKind GetKind() const override { return DatabaseKind::Subset; }
  int GetNumTables() const override { return static_cast<int>(tables_.size()); }
  int GetHighestTableId() const override;
  void CreateTables(int count) override;
  TableSubset* GetTable(int index) const override { return IsIndexOf(index, tables_) ? tables_[index].get() : nullptr; }
  TableSubset* FindTable(std::string_view name) const override { return GetTable(GetTableIndex(name)); }

 private:
  WeakRef<Database> parent_;
  std::vector<std::unique_ptr<TableSubset>> tables_;
};

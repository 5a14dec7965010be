#pragma once

#include <memory>
#include <vector>

#include "database/database_interface.h"
#include "database/table.h"

class ChunkReader;

// A named set of tables.
class Database final : public DatabaseInterface {
 public:
  explicit Database(std::string_view name = {}) : DatabaseInterface(name) {}

  DatabaseKind GetKind() const override { return DatabaseKind::Database; }
  int GetNumTables() const override { return static_cast<int>(tables_.size()); }
  int GetHighestTableId() const override { return highestTableId_; }
  void SetHighestTableId(int id) { highestTableId_ = id; }
  Table* GetTable(int index) const override { return IsIndexOf(index, tables_) ? tables_[index].get() : nullptr; }
  Table* FindTable(std::string_view name) const override { return GetTable(GetTableIndex(name)); }

  // Appends a table with the next id and no columns.
  Table& AddTable(std::string_view name);
  void CreateTables(int count) override;
  void DeleteAllTables();
  // Replaces the tables with copies of the source's: of a view, its selected columns and rows.
  void CopyFrom(const DatabaseInterface& source);

  // An empty database takes the file's tables. One that has tables keeps them, with their joins and views, and each
  // takes the rows of the file's table of the same name. A failure is logged and changes nothing.
  FileStatus Load(std::string_view fileName);
  [[nodiscard]] bool Deserialize(ChunkReader& reader);

 private:
  std::vector<std::unique_ptr<Table>> tables_;
  int highestTableId_ = 0;
};

#pragma once

#include <memory>
#include <optional>

#include "database/change_states.h"
#include "database/key_map.h"
#include "database/table_interface.h"

// Rows over typed columns. The first column holds the keys, so it must be of type int before a row can be added.
class Table final : public TableInterface {
 public:
  explicit Table(int id) : id_(id) { source_ = this; }

  const std::string& GetName() const override { return name_; }
  void SetName(std::string_view name) override;
  int GetId() const override { return id_; }
  void SetId(int id) { id_ = id; }

  // Appends a column with the next id.
  Column& AddColumn(std::string_view name, ColumnType type);
  // Appends columns that are yet to be given their names and types.
  void CreateColumns(int count);
  void SetColumnName(int column, std::string_view name);
  void SetColumnType(int column, ColumnType type);
  void SetColumnId(int column, int id);
  void SetHighestColumnId(int id) { highestColumnId_ = id; }

  int GetNumColumns() const override { return static_cast<int>(columns_.size()); }
  int GetHighestColumnId() const override { return highestColumnId_; }
  int GetSourceColumn(int column) const override { return column; }
  Column* GetColumn(int column) const { return IsIndexOf(column, columns_) ? columns_[column].get() : nullptr; }

  int GetNumRows() const override { return rowCount_; }
  bool IsRowSelected(int) const override { return true; }
  int GetSourceRow(int index) const override { return index; }
  int GetIndexFromSourceRow(int sourceRow) const override { return sourceRow; }
  int GetIndexFromKey(int key) const { return keys_.Find(key); }
  int GetKeyFromIndex(int index) const {
    return HasRow(index) && !columns_.empty() ? columns_[kKeyColumn]->GetInt(index) : kDeletedKey;
  }
  int GetIndexFromSorted(int position) const override;
  int GetSortedFromIndex(int index) const override;
  int GetHighestKey() const { return keys_.GetHighestKey(); }
  bool HasRow(int index) const { return index >= 0 && index < rowCount_; }

  int AddRow(int wantedKey = kNoKey) override;
  void ResetRow(int ref, RowRefMode mode = RowRefMode::Key) override;
  void DeleteRow(int ref, RowRefMode mode = RowRefMode::Key) override;
  void PurgeDeletedRows() override;

  // Filling a table in bulk: clear it, set the number of rows, write the columns, and rebuild the key map.
  void ClearForReload();
  void SetNumRows(int count);
  void RebuildKeyMap();

  void BeginSynchronize() { changes_.emplace(keys_); }
  void EndSynchronize() { changes_.reset(); }
  void SuspendTracking(bool suspended);
  void ResetChangeStates();
  bool IsTracking() const { return changes_ && !changes_->IsSuspended(); }
  void MarkRowModified(int index);
  bool HasChanges() const { return changes_ && changes_->HasChanges(); }
  // Added or modified.
  bool IsRowChanged(int index) const;
  // Nothing unless the table synchronises.
  const std::optional<ChangeStates>& GetChangeStates() const { return changes_; }

 private:
  void ResetCells(int index, Tracking tracking);
  void RefreshViews();

  std::string name_;
  int id_;
  int highestColumnId_ = 0;
  std::vector<std::unique_ptr<Column>> columns_;
  int rowCount_ = 0;
  bool hasDeletedRows_ = false;
  KeyMap keys_;
  std::optional<ChangeStates> changes_;
};

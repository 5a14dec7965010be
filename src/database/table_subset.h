#pragma once

#include "database/table_interface.h"

class Database;

// Some columns and rows of a table or of another view, in the order they were selected, with a sort order of its own.
// It holds no cell, and is empty once its parent is gone.
class TableSubset final : public TableInterface {
 public:
  static constexpr int kAllColumns = 0xFFFF;

  // The database is the one in which SetName looks for a table.
  explicit TableSubset(WeakRef<Database> database = {}) : database_(database) {}
  ~TableSubset() override;

  // Starts with the key column and no rows.
  void Attach(TableInterface& parent);
  void DetachFromParent();

  // A column's name, or the start of names followed by *.
  void SelectColumns(std::string_view pattern);
  void AddColumnById(int id);

  void SelectAllRows();
  // The row sorts last until the sorted selection is rebuilt.
  void SelectRow(int parentRow);
  // Clears the selection. With `keepAll`, a view that held every row selects every row again.
  void Refresh(bool keepAll = false);
  // Puts the selected rows in the order that the last sort gave them.
  void RebuildSortedSelection();

  const std::string& GetName() const override;
  // Attaches the view to the table of that name.
  void SetName(std::string_view name) override;
  int GetId() const override;

  int GetNumColumns() const override { return static_cast<int>(sourceColumns_.size()); }
  int GetHighestColumnId() const override;
  int GetSourceColumn(int column) const override;

  int GetNumRows() const override { return static_cast<int>(sourceRows_.size()); }
  bool IsRowSelected(int parentRow) const override;
  int GetSourceRow(int index) const override;
  int GetIndexFromSourceRow(int sourceRow) const override;
  int GetIndexFromSorted(int position) const override;
  int GetSortedFromIndex(int index) const override;
  int ConvertRowRef(int ref, RowRefMode from, RowRefMode to) const override;

  // Adds the row to the source and selects it.
  int AddRow(int wantedKey = kNoKey) override;
  void ResetRow(int ref, RowRefMode mode = RowRefMode::Key) override;
  void DeleteRow(int ref, RowRefMode mode = RowRefMode::Key) override;
  // A purge that removes anything leaves every view's selection in source order.
  void PurgeDeletedRows() override;
  void BuildSortIndex(const RowComparator& goesBefore, SortDirection direction) override;

 private:
  void NotifyRowAdded() override;
  void CompactAfterPurge(std::span<const int> newRows) override;
  void SelectSourceColumn(int sourceColumn);
  void SelectSourceRow(int sourceRow);
  void ClearSelection();

  WeakRef<Database> database_;
  TableInterface* parent_ = nullptr;
  std::vector<int> sourceColumns_;
  std::vector<int> sourceRows_;
  // One entry for every row of the source: its index here, or kNoRow.
  std::vector<int> indexBySourceRow_;
  std::vector<int> indexByPosition_;
  std::vector<int> positionByIndex_;
};

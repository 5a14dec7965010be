#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/handle.h"
#include "database/cell_cursor.h"
#include "database/database_types.h"
#include "database/sort_index.h"

class Table;
class TableSubset;

// What a table and a view of one have in common. Indexes of rows and columns count within a view's selection; a source
// row or column counts in the table under it. Whatever names nothing gives -1, no cell or "", and changes nothing.
class TableInterface : public HandleTarget {
 public:
  ~TableInterface() override;

  virtual const std::string& GetName() const = 0;
  virtual void SetName(std::string_view name) = 0;
  virtual int GetId() const = 0;
  // A table is its own source. Null for a view whose table is gone.
  Table* GetSourceTable() const { return source_; }

  virtual int GetNumColumns() const = 0;
  virtual int GetHighestColumnId() const = 0;
  virtual int GetSourceColumn(int column) const = 0;
  Column* GetColumn(int column) const;
  Column* GetColumnByName(std::string_view name) const { return GetColumn(GetColumnIndex(name)); }
  int GetColumnIndex(std::string_view name) const;
  int GetColumnIndexFromId(int id) const;
  int GetColumnId(int column) const;
  const std::string& GetColumnName(int column) const;
  ColumnType GetColumnType(int column) const;

  // Deleted rows count until they are purged.
  virtual int GetNumRows() const = 0;
  // The keys of the rows that are not deleted: in index order, and in sort order.
  std::vector<int> GetKeys() const { return CollectKeys(RowRefMode::Index); }
  std::vector<int> GetSortedKeys() const { return CollectKeys(RowRefMode::Sorted); }

  bool IsKey(int key) const { return GetIndexFromKey(key) != kNoRow; }
  virtual bool IsRowSelected(int parentRow) const = 0;
  bool IsRowDeleted(int sourceRow) const;
  virtual int GetSourceRow(int index) const = 0;
  virtual int GetIndexFromSourceRow(int sourceRow) const = 0;
  int GetIndexFromKey(int key) const;
  int GetKeyFromIndex(int index) const;
  virtual int GetIndexFromSorted(int position) const = 0;
  virtual int GetSortedFromIndex(int index) const = 0;
  // A row that is not found gives -1, or kNoKey as a key.
  virtual int ConvertRowRef(int ref, RowRefMode from, RowRefMode to) const;
  // The source row that a reference names, or kNoRow. By key or source row it need not be one that a view selects.
  int FindSourceRow(int ref, RowRefMode mode) const;

  CellCursor GetCellFromIndex(int column, int index) const { return GetCellFromSourceRow(column, GetSourceRow(index)); }
  CellCursor GetCellFromKey(int column, int key) const { return GetCell(column, key, RowRefMode::Key); }
  CellCursor GetCellFromSourceRow(int column, int sourceRow) const;
  // By index, key or sort position only.
  CellCursor GetCell(int column, int ref, RowRefMode mode) const;
  int CompareCells(int column, int sourceRowA, int sourceRowB) const;

  // Gives the new row's index. Without a wanted key the row takes the lowest free one. A wanted key that is in use
  // gives the row that has it, and one outside 1 to kMaxKey gives kNoRow.
  virtual int AddRow(int wantedKey = kNoKey) = 0;
  int AddRowAndGetKey() { return GetKeyFromIndex(AddRow()); }
  // The new row takes the cells of the columns that have the same names.
  int AddAndCopyRow(const TableInterface& source, int sourceIndex, int wantedKey = kNoKey);
  void CopyRow(int from, int to, RowRefMode mode = RowRefMode::Key);
  // Empties every cell of the source row but its key.
  virtual void ResetRow(int ref, RowRefMode mode = RowRefMode::Key) = 0;
  // Frees the key at once. The row stays, emptied, until the next purge, so no index changes.
  virtual void DeleteRow(int ref, RowRefMode mode = RowRefMode::Key) = 0;
  void DeleteAllRows();
  virtual void PurgeDeletedRows() = 0;

  // Rows that compare equal stay in their previous order.
  void Sort(std::string_view columnName, SortDirection direction);
  // The comparator is given source rows.
  virtual void BuildSortIndex(const RowComparator& goesBefore, SortDirection direction);
  SortDirection GetSortDirection() const { return sortDirection_; }

  void AddView(TableSubset& view) { views_.push_back(&view); }
  void RemoveView(const TableSubset& view) { std::erase(views_, &view); }

 protected:
  virtual void NotifyRowAdded();
  // Takes each source row's index after the purge, or kNoRow.
  virtual void CompactAfterPurge(std::span<const int> newRows);
  void DropSortIndex() { sortIndex_ = {}; }
  void DetachViews();

  Table* source_ = nullptr;
  // Over all source rows, also in a view.
  SortIndex sortIndex_;
  std::vector<TableSubset*> views_;

 private:
  std::vector<int> CollectKeys(RowRefMode order) const;
  bool CompareForSort(int sourceRowA, int sourceRowB) const;

  int sortColumn_ = kKeyColumn;
  SortDirection sortDirection_ = SortDirection::Ascending;
};

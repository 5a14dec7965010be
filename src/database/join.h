#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/handle.h"
#include "database/cell_cursor.h"
#include "database/table_interface.h"

class DatabaseInterface;

// A dotted path, looked up once: "Horses.Name", or "Horses.fkStable.Stables.Name" through a foreign key. A path that
// ends with a table names a row instead of a cell. Rows are those of the first table:
//
//   name.GetString(key)    form.SetFloat(AtIndex(i), 0.5f)    earnings.GetInt(AtSorted(0))
//
// On a view, indexes and sort positions count within the selection, while a key reaches any row of the table. Where the
// path leads to no cell, or its database is gone, reads give 0, 0.0 or "" and writes do nothing.
class Join {
 public:
  Join() = default;
  Join(DatabaseInterface& database, std::string_view path);
  // Takes the hops up to the first 0.
  static Join ConstructFromHopIds(DatabaseInterface& database, std::span<const HopId> hops);
  void SetHopIds(std::span<const HopId> hops);
  void AddHop(HopId hop);

  // Whether every table and column of the path was found.
  bool IsResolved() const { return !hops_.empty() && !broken_; }
  const std::string& GetDesc() const { return description_; }
  ColumnType GetDataType() const;
  const std::string& GetDataDesc() const;
  DatabaseInterface* GetDatabase() const;
  TableInterface* GetFirstTable() const { return hops_.empty() ? nullptr : hops_.front().table.Get(); }
  TableInterface* GetLastTable() const { return IsResolved() ? hops_.back().table.Get() : nullptr; }
  // The column, when the path passes through no foreign key.
  Column* GetDirectColumn() const { return hops_.size() == 1 ? GetLastColumn() : nullptr; }

  // Of the first table.
  int GetNumRows() const;
  int GetRow(int ref, RowRefMode from, RowRefMode to) const;
  std::vector<int> GetKeys() const;
  std::vector<int> GetSortedKeys() const;

  CellCursor Resolve(RowRef row) const;
  // For a path that ends with a table: the row reached there, or -1.
  int ResolveRow(RowRef row, RowRefMode to) const;

  int GetInt(RowRef row) const { return Resolve(row).GetInt(); }
  float GetFloat(RowRef row) const { return Resolve(row).GetFloat(); }
  // Good until its table changes.
  const std::string& GetString(RowRef row) const { return Resolve(row).GetString(); }
  int GetListSize(RowRef row) const { return Resolve(row).GetListSize(); }
  int GetListIntData(RowRef row, int element) const { return Resolve(row).GetListIntData(element); }
  float GetListFloatData(RowRef row, int element) const { return Resolve(row).GetListFloatData(element); }

  void SetInt(RowRef row, int value) const { Resolve(row).SetInt(value); }
  void SetFloat(RowRef row, float value) const { Resolve(row).SetFloat(value); }
  void SetString(RowRef row, std::string_view text) const { Resolve(row).SetString(text); }
  // A list that grows is all zeros.
  void SetListSize(RowRef row, int size) const { Resolve(row).SetListSize(size); }
  void SetListIntData(RowRef row, int element, int value) const { Resolve(row).SetListIntData(element, value); }
  void SetListFloatData(RowRef row, int element, float value) const { Resolve(row).SetListFloatData(element, value); }
  // The sum saturates.
  void AddInt(RowRef row, int amount) const { SetInt(row, SaturateToInt(int64_t{GetInt(row)} + amount)); }
  void AddFloat(RowRef row, float amount) const { SetFloat(row, GetFloat(row) + amount); }

  // The first row in index order whose value is equal, or -1 (also as a key).
  int FindIntData(int value, RowRefMode to = RowRefMode::Key) const;
  int FindFloatData(float value, RowRefMode to = RowRefMode::Key) const;
  int FindStringData(std::string_view text, RowRefMode to = RowRefMode::Key) const;

  // Sorts the first table by the value reached. Rows that reach none go first, and equals keep their previous order.
  void Sort(SortDirection direction) const;
  SortDirection GetSortDirection() const { return sortDirection_; }

 private:
  struct JoinHop {
    // Null once the table is gone.
    Table* GetSource() const;

    WeakRef<TableInterface> table;
    // In the source table; kNoColumn when the hop is the table alone.
    int sourceColumn = kNoColumn;
  };

  struct Destination {
    Column* column = nullptr;
    int sourceRow = kNoRow;
  };

  Destination Walk(RowRef start) const;
  Column* GetLastColumn() const;
  template <typename Predicate>
  int FindFirst(RowRefMode to, Predicate matches) const;
  bool CompareForSort(const CellCursor& a, const CellCursor& b) const;

  WeakRef<DatabaseInterface> database_;
  std::vector<JoinHop> hops_;
  bool broken_ = false;
  mutable SortDirection sortDirection_ = SortDirection::Unchanged;
  std::string description_;
};

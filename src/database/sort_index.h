#pragma once

#include <functional>
#include <span>
#include <vector>

#include "database/database_types.h"

// Whether the first row goes before the second.
using RowComparator = std::function<bool(int, int)>;

// An order of rows that leaves the rows where they are. It does not exist until the first sort.
class SortIndex {
 public:
  bool Exists() const { return exists_; }
  // Both give -1 outside the index.
  int GetRow(int position) const;
  int GetPosition(int row) const;

  // Rows that compare equal stay in their previous order.
  void Sort(int rowCount, const RowComparator& goesBefore, SortDirection direction);
  // The new row sorts last.
  void AddRow();
  // Gives each row its new number, and drops those that have kNoRow.
  void Compact(std::span<const int> newRows);

 private:
  void RebuildPositions();

  std::vector<int> rows_;
  std::vector<int> positions_;
  bool exists_ = false;
};

// What a three-way comparison means for an order in that direction.
constexpr bool GoesBefore(int comparison, SortDirection direction) {
  return direction < SortDirection::Unchanged ? comparison > 0 : comparison < 0;
}

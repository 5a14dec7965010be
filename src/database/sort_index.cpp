/*
 * Maintains a permutation of row numbers and its inverse: rows_ gives the row at a position,
 * positions_ the position of a row. With rows_ 2, 0, 1, positions_ is 1, 2, 0. Whatever reorders
 * or renumbers rows_ must end with RebuildPositions, or the two disagree.
 */
#include "database/sort_index.h"

#include <algorithm>
#include <numeric>

#include "core/numbers.h"
#include "core/random.h"

int SortIndex::GetRow(int position) const { return IsIndexOf(position, rows_) ? rows_[position] : kNoRow; }

int SortIndex::GetPosition(int row) const { return IsIndexOf(row, positions_) ? positions_[row] : kNoRow; }

void SortIndex::Sort(int rowCount, const RowComparator& goesBefore, SortDirection direction) {
  if (!exists_) {
    rows_.resize(rowCount);
    std::iota(rows_.begin(), rows_.end(), 0);
    exists_ = true;
  }
  if (direction == SortDirection::Shuffle) {
    for (int& row : rows_) std::swap(row, rows_[RandBelow(rowCount)]);
  } else if (direction != SortDirection::Unchanged) {
    std::stable_sort(rows_.begin(), rows_.end(), [&goesBefore](int a, int b) { return goesBefore(a, b); });
  }
  RebuildPositions();
}

void SortIndex::AddRow() {
  if (!exists_) return;
  const int last = static_cast<int>(rows_.size());
  rows_.push_back(last);
  positions_.push_back(last);
}

// With rows_ 2, 1, 0 and newRows 0, kNoRow, 1, rows_ becomes 1, kNoRow, 0 and then 1, 0.
void SortIndex::Compact(std::span<const int> newRows) {
  for (int& row : rows_) row = newRows[row];
  std::erase(rows_, kNoRow);
  RebuildPositions();
}

void SortIndex::RebuildPositions() {
  positions_.resize(rows_.size());
  for (int position = 0; position < std::ssize(rows_); ++position) positions_[rows_[position]] = position;
}

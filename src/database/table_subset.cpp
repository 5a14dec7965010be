/*
 * Presents chosen rows and columns of a table or of another view through index maps, without
 * copying cells. One pair of maps links the view's indexes with source rows, and another links
 * them with sort positions; SelectSourceRow and ClearSelection keep all of them in step.
 * Selections are stored as source rows and columns even when the parent is itself a view, so cells
 * are read straight from the table. New rows go through the parent instead, so that each view on
 * the way selects them too.
 */
#include "database/table_subset.h"

#include <algorithm>

#include "database/database.h"

namespace {

int Lookup(const std::vector<int>& map, int index) { return IsIndexOf(index, map) ? map[index] : -1; }

}  // namespace

TableSubset::~TableSubset() { DetachFromParent(); }

void TableSubset::Attach(TableInterface& parent) {
  DetachFromParent();
  if (!parent.GetSourceTable()) return;
  parent_ = &parent;
  source_ = parent.GetSourceTable();
  indexBySourceRow_.assign(source_->GetNumRows(), kNoRow);
  // Needs source_ to be set already. Taking the key column first keeps it at index 0, where the
  // row copying in TableInterface expects it to be skipped.
  SelectSourceColumn(parent.GetSourceColumn(kKeyColumn));
  parent.AddView(*this);
}

void TableSubset::DetachFromParent() {
  DetachViews();
  if (parent_) parent_->RemoveView(*this);
  parent_ = nullptr;
  source_ = nullptr;
  // Writes to indexBySourceRow_ at the selected rows, so it has to run before that map is emptied.
  ClearSelection();
  indexBySourceRow_.clear();
  sourceColumns_.clear();
  DropSortIndex();
}

void TableSubset::SelectColumns(std::string_view pattern) {
  if (!parent_ || pattern.empty()) return;
  if (!pattern.ends_with('*')) return SelectSourceColumn(parent_->GetSourceColumn(parent_->GetColumnIndex(pattern)));
  // What is left is a prefix, so "Na*" takes the names that start with "Na", and "*" alone leaves
  // an empty prefix that fits every column.
  pattern.remove_suffix(1);
  for (int column = 0; column < parent_->GetNumColumns(); ++column) {
    if (parent_->GetColumnName(column).starts_with(pattern)) SelectSourceColumn(parent_->GetSourceColumn(column));
  }
}

void TableSubset::AddColumnById(int id) {
  if (id == kAllColumns) return SelectColumns("*");
  // Searches the source table, so this can add a column that a parent view does not select,
  // whereas kAllColumns takes just the parent's.
  if (source_) SelectSourceColumn(source_->GetColumnIndexFromId(id));
}

void TableSubset::SelectSourceColumn(int sourceColumn) {
  const bool isSelected = std::find(sourceColumns_.begin(), sourceColumns_.end(), sourceColumn) != sourceColumns_.end();
  if (!isSelected && source_->GetColumn(sourceColumn)) sourceColumns_.push_back(sourceColumn);
}

void TableSubset::SelectAllRows() {
  if (!parent_) return;
  ClearSelection();
  for (int row = 0; row < parent_->GetNumRows(); ++row) SelectRow(row);
  RebuildSortedSelection();
}

void TableSubset::SelectRow(int parentRow) {
  if (parent_) SelectSourceRow(parent_->GetSourceRow(parentRow));
}

// Ignores kNoRow and rows already selected. Selecting source rows 5 and then 2 gives them indexes
// 0 and 1, and their sort positions start out the same.
void TableSubset::SelectSourceRow(int sourceRow) {
  if (!IsIndexOf(sourceRow, indexBySourceRow_) || indexBySourceRow_[sourceRow] != kNoRow) return;
  const int index = GetNumRows();
  indexBySourceRow_[sourceRow] = index;
  sourceRows_.push_back(sourceRow);
  indexByPosition_.push_back(index);
  positionByIndex_.push_back(index);
}

void TableSubset::ClearSelection() {
  for (const int sourceRow : sourceRows_) indexBySourceRow_[sourceRow] = kNoRow;
  sourceRows_.clear();
  indexByPosition_.clear();
  positionByIndex_.clear();
}

void TableSubset::Refresh(bool keepAll) {
  if (!source_) return;
  // Has to be read before the selection is cleared. It compares with the row count the view last
  // knew, so a view with 10 of 10 rows takes all 12 after the table has grown. An empty view of an
  // empty table also counts as holding all.
  const bool heldAll = sourceRows_.size() == indexBySourceRow_.size();
  ClearSelection();
  if (source_->GetNumRows() != std::ssize(indexBySourceRow_)) {
    indexBySourceRow_.resize(source_->GetNumRows(), kNoRow);
    DropSortIndex();
  }
  if (keepAll && heldAll) SelectAllRows();
  // Comes after this view's own selection, since SelectAllRows in a nested view reads its parent's
  // rows.
  for (TableSubset* view : views_) view->Refresh(keepAll);
}

void TableSubset::RebuildSortedSelection() {
  if (!sortIndex_.Exists()) return;
  // Ranks come from the sort over all source rows. If indexes 0 and 1 rank 7 and 3, the sorted
  // order is 1, 0.
  const auto rank = [this](int index) { return sortIndex_.GetPosition(sourceRows_[index]); };
  std::sort(indexByPosition_.begin(), indexByPosition_.end(), [&](int a, int b) { return rank(a) < rank(b); });
  for (int position = 0; position < GetNumRows(); ++position) positionByIndex_[indexByPosition_[position]] = position;
}

const std::string& TableSubset::GetName() const { return source_ ? source_->GetName() : EmptyText(); }

void TableSubset::SetName(std::string_view name) {
  const Database* database = database_.Get();
  if (Table* table = database ? database->FindTable(name) : nullptr) Attach(*table);
}

int TableSubset::GetId() const { return source_ ? source_->GetId() : 0; }

int TableSubset::GetHighestColumnId() const { return source_ ? source_->GetHighestColumnId() : 0; }

int TableSubset::GetSourceColumn(int column) const { return Lookup(sourceColumns_, column); }

bool TableSubset::IsRowSelected(int parentRow) const {
  return parent_ && GetIndexFromSourceRow(parent_->GetSourceRow(parentRow)) != kNoRow;
}

int TableSubset::GetSourceRow(int index) const { return Lookup(sourceRows_, index); }

int TableSubset::GetIndexFromSourceRow(int sourceRow) const { return Lookup(indexBySourceRow_, sourceRow); }

int TableSubset::GetIndexFromSorted(int position) const { return Lookup(indexByPosition_, position); }

int TableSubset::GetSortedFromIndex(int index) const { return Lookup(positionByIndex_, index); }

int TableSubset::ConvertRowRef(int ref, RowRefMode from, RowRefMode to) const {
  if (from == to) return ref;
  // Asks the table directly, so a row that this view does not select still gives its key.
  if (source_ && from == RowRefMode::SourceRow && to == RowRefMode::Key) return source_->GetKeyFromIndex(ref);
  return TableInterface::ConvertRowRef(ref, from, to);
}

int TableSubset::AddRow(int wantedKey) {
  if (!parent_) return kNoRow;
  const int sourceRow = parent_->GetSourceRow(parent_->AddRow(wantedKey));
  SelectSourceRow(sourceRow);
  return GetIndexFromSourceRow(sourceRow);
}

void TableSubset::ResetRow(int ref, RowRefMode mode) {
  // A source row is the table's own index, hence RowRefMode::Index here and in DeleteRow.
  if (source_) source_->ResetRow(FindSourceRow(ref, mode), RowRefMode::Index);
}

void TableSubset::DeleteRow(int ref, RowRefMode mode) {
  if (source_) source_->DeleteRow(FindSourceRow(ref, mode), RowRefMode::Index);
}

void TableSubset::PurgeDeletedRows() {
  if (source_) source_->PurgeDeletedRows();
}

void TableSubset::BuildSortIndex(const RowComparator& goesBefore, SortDirection direction) {
  TableInterface::BuildSortIndex(goesBefore, direction);
  RebuildSortedSelection();
}

void TableSubset::NotifyRowAdded() {
  indexBySourceRow_.push_back(kNoRow);
  TableInterface::NotifyRowAdded();
}

void TableSubset::CompactAfterPurge(std::span<const int> newRows) {
  TableInterface::CompactAfterPurge(newRows);
  std::vector<int> selection = sourceRows_;
  std::sort(selection.begin(), selection.end());
  // Must precede the resize, because it clears entries by their old row numbers, which may lie
  // past the new end.
  ClearSelection();
  indexBySourceRow_.resize(source_->GetNumRows());
  // With `newRows` 0, 1, kNoRow, 2, a selection of rows 3, 1 and 2 is sorted to 1, 2, 3 and
  // becomes 1, 2; the purged row is ignored as kNoRow.
  for (const int sourceRow : selection) SelectSourceRow(newRows[sourceRow]);
  RebuildSortedSelection();
}

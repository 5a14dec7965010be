/*
 * Holds rows as one cell per column and finds them by key through keys_. DeleteRow only blanks a
 * row and frees its key; PurgeDeletedRows later closes the gaps and renumbers, so deletion alone
 * shifts no index but a purge can. After cells are loaded directly, RebuildKeyMap must run before
 * keys can be looked up. Changes are noted only while changes_ is set.
 */
#include "database/table.h"

#include "database/table_subset.h"

void Table::SetName(std::string_view name) { name_ = name; }

Column& Table::AddColumn(std::string_view name, ColumnType type) {
  CreateColumns(1);
  Column& column = *columns_.back();
  column.SetName(name);
  column.SetType(type);
  return column;
}

// The first column takes highestColumnId_ as it is and each later one raises it: starting from 0,
// three columns get 0, 1 and 2.
void Table::CreateColumns(int count) {
  for (int i = 0; i < count; ++i) {
    if (!columns_.empty()) ++highestColumnId_;
    columns_.push_back(std::make_unique<Column>(*this, highestColumnId_));
  }
}

void Table::SetColumnName(int column, std::string_view name) {
  if (Column* found = GetColumn(column)) found->SetName(name);
}

void Table::SetColumnType(int column, ColumnType type) {
  if (Column* found = GetColumn(column)) found->SetType(type);
}

void Table::SetColumnId(int column, int id) {
  if (Column* found = GetColumn(column)) found->SetId(id);
}

int Table::GetIndexFromSorted(int position) const {
  // Before the first sort, position and index are the same.
  if (sortIndex_.Exists()) return sortIndex_.GetRow(position);
  return HasRow(position) ? position : kNoRow;
}

int Table::GetSortedFromIndex(int index) const {
  if (sortIndex_.Exists()) return sortIndex_.GetPosition(index);
  return HasRow(index) ? index : kNoRow;
}

int Table::AddRow(int wantedKey) {
  if (GetColumnType(kKeyColumn) != ColumnType::Int) return 0;
  const int key = wantedKey == kNoKey ? keys_.FindLowestFreeKey() : wantedKey;
  if (key < 1 || key > kMaxKey) return kNoRow;
  // A key in use gives its present row, with its cells untouched and nothing noted as added.
  if (const int existing = keys_.Find(key); existing != kNoRow) return existing;

  const int index = rowCount_++;
  for (const auto& column : columns_) column->AddRow();
  columns_[kKeyColumn]->SetInt(index, key, Tracking::Off);
  keys_.Set(key, index);
  if (changes_) changes_->NoteAdded(key);
  // The other machines still hold the key's previous row, so every cell must be sent to replace it.
  if (changes_ && changes_->GetChangeState(key) == RowChangeState::Modified) ResetCells(index, Tracking::On);
  NotifyRowAdded();
  return index;
}

void Table::ResetRow(int ref, RowRefMode mode) {
  if (const int index = FindSourceRow(ref, mode); index != kNoRow) ResetCells(index, Tracking::On);
}

void Table::DeleteRow(int ref, RowRefMode mode) {
  const int index = FindSourceRow(ref, mode);
  const int key = GetKeyFromIndex(index);
  if (keys_.Find(key) == kNoRow) return;
  hasDeletedRows_ = true;
  if (changes_) changes_->NoteDeleted(key);
  keys_.Remove(key);
  columns_[kKeyColumn]->SetInt(index, kDeletedKey, Tracking::Off);
  // Untracked, as the deletion noted above stands for the whole row.
  ResetCells(index, Tracking::Off);
}

void Table::ResetCells(int index, Tracking tracking) {
  for (int column = kKeyColumn + 1; column < GetNumColumns(); ++column) columns_[column]->ResetCell(index, tracking);
}

void Table::PurgeDeletedRows() {
  if (!hasDeletedRows_) return;
  std::vector<int> newRows(rowCount_, kNoRow);
  int kept = 0;
  for (int index = 0; index < rowCount_; ++index) {
    const int key = GetKeyFromIndex(index);
    // A row is kept only if the map points back to it, which drops deleted rows and second rows
    // with the same key. Set can run inside the loop because kept never exceeds index, so no later
    // row matches by mistake.
    if (keys_.Find(key) != index) continue;
    keys_.Set(key, kept);
    // With the second of three rows deleted, newRows is 0, kNoRow, 1 and kept ends at 2.
    newRows[index] = kept++;
  }
  for (const auto& column : columns_) column->Compact(newRows);
  rowCount_ = kept;
  hasDeletedRows_ = false;
  CompactAfterPurge(newRows);
}

void Table::ClearForReload() {
  for (const auto& column : columns_) column->Clear();
  rowCount_ = 0;
  hasDeletedRows_ = false;
  keys_ = {};
  changes_.reset();
  DropSortIndex();
}

// Leaves the key map alone: once the cells are filled, the caller has to run RebuildKeyMap. A
// negative count acts as 0.
void Table::SetNumRows(int count) {
  rowCount_ = std::max(count, 0);
  for (const auto& column : columns_) column->SetNumRows(rowCount_);
  DropSortIndex();
  RefreshViews();
}

void Table::RefreshViews() {
  for (TableSubset* view : views_) view->Refresh(true);
}

void Table::RebuildKeyMap() {
  keys_ = {};
  for (int index = 0; index < rowCount_; ++index) {
    const int key = GetKeyFromIndex(index);
    // The first row with a key wins; later ones and keys out of range set hasDeletedRows_, without
    // which the purge would return at once.
    if (key >= 1 && key <= kMaxKey && keys_.Find(key) == kNoRow) {
      keys_.Set(key, index);
    } else {
      hasDeletedRows_ = true;
    }
  }
  PurgeDeletedRows();
}

void Table::SuspendTracking(bool suspended) {
  if (changes_) changes_->SetSuspended(suspended);
}

void Table::ResetChangeStates() {
  for (const auto& column : columns_) column->ClearDirty();
  if (HasChanges()) BeginSynchronize();
}

void Table::MarkRowModified(int index) {
  if (changes_) changes_->NoteModified(GetKeyFromIndex(index));
}

// Deleted keys do not count here; a delta lists them on their own.
bool Table::IsRowChanged(int index) const {
  if (!changes_) return false;
  const RowChangeState state = changes_->GetChangeState(GetKeyFromIndex(index));
  return state == RowChangeState::Added || state == RowChangeState::Modified;
}

/*
 * Answers row, column and cell queries for tables and views alike by reducing each reference to a
 * source row and a source column of the one Table that holds the cells. FindSourceRow does this
 * for rows and GetColumn for columns, and cell access and copying build on the two. Sorting also
 * works on source rows, so a view's sort index spans its whole table. Added rows and purges are
 * passed from a parent down to its views, which lets them keep their own maps in step.
 */
#include "database/table_interface.h"

#include "database/table.h"
#include "database/table_subset.h"

TableInterface::~TableInterface() { DetachViews(); }

// Each DetachFromParent takes its view out of views_ through RemoveView, so the list shrinks until
// the loop ends. Iterating over the vector instead would walk a list that changes underneath.
void TableInterface::DetachViews() {
  while (!views_.empty()) views_.back()->DetachFromParent();
}

// source_ is a Table, whose own GetColumn hides this one, so the call does not recurse. In a view
// that selected source columns 0 and 3, column 1 is looked up as source column 3.
Column* TableInterface::GetColumn(int column) const {
  return source_ ? source_->GetColumn(GetSourceColumn(column)) : nullptr;
}

int TableInterface::GetColumnIndex(std::string_view name) const {
  for (int column = 0; column < GetNumColumns(); ++column) {
    if (GetColumnName(column) == name) return column;
  }
  return kNoColumn;
}

int TableInterface::GetColumnIndexFromId(int id) const {
  for (int column = 0; column < GetNumColumns(); ++column) {
    if (GetColumnId(column) == id) return column;
  }
  return kNoColumn;
}

int TableInterface::GetColumnId(int column) const {
  const Column* found = GetColumn(column);
  return found ? found->GetId() : kNoColumn;
}

const std::string& TableInterface::GetColumnName(int column) const {
  const Column* found = GetColumn(column);
  return found ? found->GetName() : EmptyText();
}

ColumnType TableInterface::GetColumnType(int column) const {
  const Column* found = GetColumn(column);
  return found ? found->GetType() : ColumnType::None;
}

std::vector<int> TableInterface::CollectKeys(RowRefMode order) const {
  std::vector<int> keys;
  const int count = GetNumRows();
  keys.reserve(count);
  for (int ref = 0; ref < count; ++ref) {
    // A view without a source has no rows, so the loop body never meets a null source_.
    const int key = source_->GetKeyFromIndex(FindSourceRow(ref, order));
    if (key != kDeletedKey) keys.push_back(key);
  }
  return keys;
}

bool TableInterface::IsRowDeleted(int sourceRow) const {
  return source_ && source_->HasRow(sourceRow) && source_->GetKeyFromIndex(sourceRow) == kDeletedKey;
}

int TableInterface::GetIndexFromKey(int key) const {
  return GetIndexFromSourceRow(FindSourceRow(key, RowRefMode::Key));
}

int TableInterface::GetKeyFromIndex(int index) const {
  return source_ ? source_->GetKeyFromIndex(GetSourceRow(index)) : kDeletedKey;
}

// Goes through this object's own index whatever the two modes are. In a view that selected source
// rows 5 and 2, source row 2 becomes index 1, and only then a key or a sort position.
int TableInterface::ConvertRowRef(int ref, RowRefMode from, RowRefMode to) const {
  int index = ref;
  if (from == RowRefMode::Key) index = GetIndexFromKey(ref);
  if (from == RowRefMode::Sorted) index = GetIndexFromSorted(ref);
  if (from == RowRefMode::SourceRow) index = GetIndexFromSourceRow(ref);
  switch (to) {
    case RowRefMode::Index: return index < 0 ? kNoRow : index;
    case RowRefMode::Key: return index < 0 ? kNoKey : GetKeyFromIndex(index);
    case RowRefMode::Sorted: return GetSortedFromIndex(index);
    case RowRefMode::SourceRow: return index < 0 ? kNoRow : GetSourceRow(index);
  }
  return 0;
}

int TableInterface::FindSourceRow(int ref, RowRefMode mode) const {
  if (!source_) return kNoRow;
  int row = kNoRow;
  switch (mode) {
    case RowRefMode::Key: return source_->GetIndexFromKey(ref);
    case RowRefMode::Index: row = GetSourceRow(ref); break;
    case RowRefMode::Sorted: row = GetSourceRow(GetIndexFromSorted(ref)); break;
    case RowRefMode::SourceRow: row = ref; break;
  }
  // A table hands back any index as its source row unchecked, so the range check has to come here.
  return source_->HasRow(row) ? row : kNoRow;
}

CellCursor TableInterface::GetCellFromSourceRow(int column, int sourceRow) const {
  return {GetColumn(column), FindSourceRow(sourceRow, RowRefMode::SourceRow)};
}

CellCursor TableInterface::GetCell(int column, int ref, RowRefMode mode) const {
  if (mode == RowRefMode::SourceRow) return {};
  return {GetColumn(column), FindSourceRow(ref, mode)};
}

int TableInterface::CompareCells(int column, int sourceRowA, int sourceRowB) const {
  const Column* found = GetColumn(column);
  return found ? found->CompareRows(sourceRowA, sourceRowB) : 0;
}

int TableInterface::AddAndCopyRow(const TableInterface& source, int sourceIndex, int wantedKey) {
  const int index = AddRow(wantedKey);
  // The key column is skipped, so the row keeps the key that AddRow settled on. If the wanted key
  // was in use, the row that has it is overwritten.
  for (int column = kKeyColumn + 1; column < source.GetNumColumns(); ++column) {
    const CellCursor target = GetCellFromIndex(GetColumnIndex(source.GetColumnName(column)), index);
    target.CopyFrom(source.GetCellFromIndex(column, sourceIndex));
  }
  return index;
}

void TableInterface::CopyRow(int from, int to, RowRefMode mode) {
  const int fromRow = FindSourceRow(from, mode);
  const int toRow = FindSourceRow(to, mode);
  if (fromRow == kNoRow) return;
  for (int column = kKeyColumn + 1; column < GetNumColumns(); ++column) {
    GetCellFromSourceRow(column, toRow).CopyFrom(GetCellFromSourceRow(column, fromRow));
  }
}

void TableInterface::DeleteAllRows() {
  // Deleted rows still count until a purge, so the bound stays put and the loop reaches every row.
  for (int index = 0; index < GetNumRows(); ++index) DeleteRow(index, RowRefMode::Index);
}

void TableInterface::Sort(std::string_view columnName, SortDirection direction) {
  const int column = GetColumnIndex(columnName);
  if (column == kNoColumn) return;
  sortColumn_ = column;
  if (direction != SortDirection::Shuffle) {
    // Every direction but Shuffle is reduced to two: below Unchanged sorts descending, and the
    // rest, Unchanged included, ascending.
    direction = direction < SortDirection::Unchanged ? SortDirection::Descending : SortDirection::Ascending;
  }
  BuildSortIndex([this](int a, int b) { return CompareForSort(a, b); }, direction);
}

bool TableInterface::CompareForSort(int sourceRowA, int sourceRowB) const {
  return GoesBefore(CompareCells(sortColumn_, sourceRowA, sourceRowB), sortDirection_);
}

void TableInterface::BuildSortIndex(const RowComparator& goesBefore, SortDirection direction) {
  // Must be set before the sort runs, because CompareForSort reads it for each comparison.
  sortDirection_ = direction;
  if (source_) sortIndex_.Sort(source_->GetNumRows(), goesBefore, direction);
}

void TableInterface::NotifyRowAdded() {
  sortIndex_.AddRow();
  for (TableInterface* view : views_) view->NotifyRowAdded();
}

// `newRows` is indexed by the old source row: removing the second of three rows gives 0, kNoRow,
// 1.
void TableInterface::CompactAfterPurge(std::span<const int> newRows) {
  sortIndex_.Compact(newRows);
  for (TableInterface* view : views_) view->CompactAfterPurge(newRows);
}

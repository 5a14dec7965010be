/*
 * Turns a path into a chain of hops and follows it from a row of the first table to a cell or row
 * at the end. The constructor and SetHopIds both build the chain through AddHop. Walk does the
 * following, and reads, searches and sorting all reach it through Resolve. A hop that cannot be
 * found sets broken_, after which Walk leads nowhere until SetHopIds starts a new chain.
 */
#include "database/join.h"

#include "database/database_interface.h"
#include "database/dotted_path.h"
#include "database/table.h"

Join::Join(DatabaseInterface& database, std::string_view path) : database_(&database) {
  // Names are taken in pairs of table and column, so "Horses.fkStable.Stables.Name" makes two
  // hops. An empty path makes none, which leaves the join unresolved but not broken.
  for (DottedPath names(path); !names.AtEnd() && !broken_;) {
    const TableInterface* table = database.FindTable(names.Next());
    if (!table) {
      broken_ = true;
      return;
    }
    const int columnId = names.AtEnd() ? kTableOnly : table->GetColumnId(table->GetColumnIndex(names.Next()));
    // Has to be caught before MakeHopId, where -1 would set every bit and wipe out the table id.
    if (columnId == kNoColumn) {
      broken_ = true;
      return;
    }
    AddHop(MakeHopId(table->GetId(), columnId));
  }
}

Join Join::ConstructFromHopIds(DatabaseInterface& database, std::span<const HopId> hops) {
  Join join(database, "");
  join.SetHopIds(hops);
  return join;
}

void Join::SetHopIds(std::span<const HopId> hops) {
  hops_.clear();
  description_.clear();
  broken_ = false;
  for (size_t i = 0; i < hops.size() && hops[i] != 0; ++i) AddHop(hops[i]);
}

void Join::AddHop(HopId hop) {
  TableInterface* table = database_ ? GetDatabase()->GetTableById(TableIdOf(hop)) : nullptr;
  const bool tableOnly = ColumnIdOf(hop) == kTableOnly;
  const int column = table && !tableOnly ? table->GetColumnIndexFromId(ColumnIdOf(hop)) : kNoColumn;
  // Once broken, later hops are ignored even if they exist. Those before the failure stay in
  // hops_, so GetNumRows still counts the first table's rows while reads reach nothing.
  if (!table || (!tableOnly && column == kNoColumn)) broken_ = true;
  if (broken_) return;

  if (!hops_.empty()) description_ += '.';
  description_ += table->GetName();
  if (!tableOnly) description_ += '.' + table->GetColumnName(column);
  // The column is stored as its index in the source table, because Walk reads source tables even
  // when the path starts on a view.
  hops_.push_back({table, table->GetSourceColumn(column)});
}

ColumnType Join::GetDataType() const {
  const Column* column = GetLastColumn();
  return column ? column->GetType() : ColumnType::None;
}

const std::string& Join::GetDataDesc() const {
  const Column* column = GetLastColumn();
  return column ? column->GetName() : EmptyText();
}

DatabaseInterface* Join::GetDatabase() const { return database_.Get(); }

Table* Join::JoinHop::GetSource() const {
  const TableInterface* living = table.Get();
  return living ? living->GetSourceTable() : nullptr;
}

Column* Join::GetLastColumn() const {
  const Table* source = IsResolved() ? hops_.back().GetSource() : nullptr;
  return source ? source->GetColumn(hops_.back().sourceColumn) : nullptr;
}

int Join::GetNumRows() const {
  const TableInterface* table = GetFirstTable();
  return table ? table->GetNumRows() : 0;
}

int Join::GetRow(int ref, RowRefMode from, RowRefMode to) const {
  if (const TableInterface* table = GetFirstTable()) return table->ConvertRowRef(ref, from, to);
  return to == RowRefMode::Key ? kNoKey : kNoRow;
}

std::vector<int> Join::GetKeys() const {
  const TableInterface* table = GetFirstTable();
  return table ? table->GetKeys() : std::vector<int>();
}

std::vector<int> Join::GetSortedKeys() const {
  const TableInterface* table = GetFirstTable();
  return table ? table->GetSortedKeys() : std::vector<int>();
}

Join::Destination Join::Walk(RowRef start) const {
  const TableInterface* first = broken_ ? nullptr : GetFirstTable();
  const Table* table = first ? first->GetSourceTable() : nullptr;
  if (!table) return {};

  int row = kNoRow;
  // A key is looked up in the source table directly, while the other modes are turned into a
  // source row by the view or table itself. Such a number can land on a row that is deleted but
  // not yet purged, which counts as no row.
  if (start.mode == RowRefMode::Key) {
    row = table->GetIndexFromKey(start.ref);
  } else {
    row = first->FindSourceRow(start.ref, start.mode);
    if (table->GetKeyFromIndex(row) == kDeletedKey) return {};
  }

  Column* column = table->GetColumn(hops_.front().sourceColumn);
  for (auto hop = hops_.begin() + 1; hop != hops_.end(); ++hop) {
    table = hop->GetSource();
    if (!table || !column) return {};
    // The cell holds a key of the next table: 7 in fkStable moves to the Stables row with key 7.
    // The column still belongs to the previous table here, so it is replaced only after this read.
    row = table->GetIndexFromKey(column->GetInt(row));
    column = table->GetColumn(hop->sourceColumn);
  }
  return {column, row};
}

CellCursor Join::Resolve(RowRef row) const {
  const Destination destination = Walk(row);
  return {destination.column, destination.sourceRow};
}

int Join::ResolveRow(RowRef row, RowRefMode to) const {
  const Destination destination = Walk(row);
  // A column means that the path ends in a cell, so there is no row to give. A row that was
  // reached proves that the last table is still there, which is why GetLastTable needs no null
  // test.
  if (destination.sourceRow == kNoRow || destination.column) return kNoRow;
  return GetLastTable()->ConvertRowRef(destination.sourceRow, RowRefMode::SourceRow, to);
}

template <typename Predicate>
int Join::FindFirst(RowRefMode to, Predicate matches) const {
  const int count = GetNumRows();
  for (int index = 0; index < count; ++index) {
    const CellCursor cell = Resolve(AtIndex(index));
    // Without HasCell, a search for 0 or "" would match rows whose path leads nowhere, since those
    // read as 0 or "".
    if (cell.HasCell() && matches(cell)) return GetRow(index, RowRefMode::Index, to);
  }
  return kNoRow;
}

int Join::FindIntData(int value, RowRefMode to) const {
  return FindFirst(to, [value](const CellCursor& cell) { return cell.GetInt() == value; });
}

int Join::FindFloatData(float value, RowRefMode to) const {
  // The comparison is exact, so NaN is never found.
  return FindFirst(to, [value](const CellCursor& cell) { return cell.GetFloat() == value; });
}

int Join::FindStringData(std::string_view text, RowRefMode to) const {
  return FindFirst(to, [text](const CellCursor& cell) { return cell.GetString() == text; });
}

void Join::Sort(SortDirection direction) const {
  // Set before the index is built, because CompareForSort reads it.
  sortDirection_ = direction;
  TableInterface* table = GetFirstTable();
  if (!table || !table->GetSourceTable()) return;
  // One walk per row rather than two per comparison.
  std::vector<CellCursor> cells(table->GetSourceTable()->GetNumRows());
  // Indexed by source row even on a view, to match the row numbers that the comparison receives.
  for (int row = 0; row < std::ssize(cells); ++row) cells[row] = Resolve({row, RowRefMode::SourceRow});
  table->BuildSortIndex([&](int a, int b) { return CompareForSort(cells[a], cells[b]); }, direction);
}

bool Join::CompareForSort(const CellCursor& a, const CellCursor& b) const {
  // True only when b alone has a cell. Two rows without one count as equal, and the direction
  // plays no part, so such rows go first whether ascending or descending.
  if (!a.HasCell() || !b.HasCell()) return b.HasCell();
  return GoesBefore(a.GetColumn()->CompareRows(a.GetRow(), b.GetRow()), sortDirection_);
}

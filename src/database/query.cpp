/*
 * Turns paths and comparisons into rows selected in a view. SelectTable and the SelectWhere
 * methods only collect entries, each with a join on the view's parent. Execute then walks the rows
 * of the first selected table's path, goes from match to match with FindNextMatch, and selects in
 * each view table the row that its own path reaches from there.
 */
#include "database/query.h"

#include <algorithm>

#include "database/database_subset.h"

namespace {

template <typename T>
bool Holds(const T& cell, QueryOperator op, const T& value) {
  switch (op) {
    case QueryOperator::Equal: return cell == value;
    case QueryOperator::Different: return cell != value;
    case QueryOperator::LessThan: return cell < value;
    case QueryOperator::GreaterThan: return cell > value;
  }
  return false;
}

}  // namespace

// While column is null the join is walked from the row at index. The alternative held in value
// decides how the cell is read, so an int condition goes through GetInt whatever the column's
// type.
bool QueryCondition::Evaluate(int index) const {
  const CellCursor cell = column ? CellCursor(column, index) : join.Resolve(AtIndex(index));
  if (const int* number = std::get_if<int>(&value)) return Holds(cell.GetInt(), op, *number);
  if (const float* number = std::get_if<float>(&value)) return Holds(cell.GetFloat(), op, *number);
  return Holds(cell.GetString(), op, std::get<std::string>(value));
}

int QueryCondition::FindNext(int first, int end) const {
  // Picking one owner's rows out of a long table is the rules' commonest query.
  const int* wanted = std::get_if<int>(&value);
  // The scan over raw ints needs exactly `end` cells, so that a position in the span is also a row
  // index and a failed search gives `end`. With cells 5, 7, 5 and first 1, wanted 5 gives 2 and
  // wanted 9 gives 3.
  if (column && wanted && op == QueryOperator::Equal && std::ssize(column->GetInts()) == end) {
    const std::span<const int> cells = column->GetInts();
    return static_cast<int>(std::find(cells.begin() + first, cells.end(), *wanted) - cells.begin());
  }
  while (first < end && !Evaluate(first)) ++first;
  return first;
}

Query::Query(DatabaseSubset& subset) : subset_(&subset) {}

Join Query::JoinOnParent(std::string_view path) const {
  Database* parent = subset_ ? subset_.Get()->GetParent() : nullptr;
  return parent ? Join(*parent, path) : Join();
}

void Query::SelectTable(std::string_view path) {
  if (subset_) tables_.push_back({Join(*subset_.Get(), path), JoinOnParent(path)});
}

template <typename Value>
void Query::AddCondition(std::string_view path, QueryOperator op, Value value) {
  conditions_.push_back({JoinOnParent(path), op, std::move(value)});
}

void Query::SelectWhereIntEqual(std::string_view path, int value) { AddCondition(path, QueryOperator::Equal, value); }

void Query::SelectWhereIntDifferent(std::string_view path, int value) {
  AddCondition(path, QueryOperator::Different, value);
}

void Query::SelectWhereIntLessThan(std::string_view path, int value) {
  AddCondition(path, QueryOperator::LessThan, value);
}

void Query::SelectWhereIntGreaterThan(std::string_view path, int value) {
  AddCondition(path, QueryOperator::GreaterThan, value);
}

void Query::SelectWhereFloatEqual(std::string_view path, float value) {
  AddCondition(path, QueryOperator::Equal, value);
}

void Query::SelectWhereFloatDifferent(std::string_view path, float value) {
  AddCondition(path, QueryOperator::Different, value);
}

void Query::SelectWhereFloatLessThan(std::string_view path, float value) {
  AddCondition(path, QueryOperator::LessThan, value);
}

void Query::SelectWhereFloatGreaterThan(std::string_view path, float value) {
  AddCondition(path, QueryOperator::GreaterThan, value);
}

void Query::SelectWhereStringEqual(std::string_view path, std::string_view text) {
  // The condition owns a copy of the text, because the comparison comes later, in Execute.
  AddCondition(path, QueryOperator::Equal, std::string(text));
}

void Query::SelectWhereStringDifferent(std::string_view path, std::string_view text) {
  AddCondition(path, QueryOperator::Different, std::string(text));
}

void Query::SelectWhereStringLessThan(std::string_view path, std::string_view text) {
  AddCondition(path, QueryOperator::LessThan, std::string(text));
}

void Query::SelectWhereStringGreaterThan(std::string_view path, std::string_view text) {
  AddCondition(path, QueryOperator::GreaterThan, std::string(text));
}

int Query::FindNextMatch(int first, int end) const {
  if (conditions_.empty()) return first;
  // Only the first condition searches; the others test its candidates. If it holds at 2 and 5 and
  // the second at 5 alone, 2 is rejected, the search resumes at 3, and the result is 5.
  for (int index = first; (index = conditions_.front().FindNext(index, end)) < end; ++index) {
    const auto holds = [index](const QueryCondition& condition) { return condition.Evaluate(index); };
    if (std::all_of(conditions_.begin() + 1, conditions_.end(), holds)) return index;
  }
  return end;
}

void Query::Execute(bool keepConditions) {
  if (tables_.empty()) return;
  // Must precede FindNextMatch, which reads column through FindNext and Evaluate.
  for (QueryCondition& condition : conditions_) condition.column = condition.join.GetDirectColumn();
  const int end = tables_.front().onParent.GetNumRows();
  for (int index = FindNextMatch(0, end); index < end; index = FindNextMatch(index + 1, end)) {
    for (const SelectedTable& table : tables_) {
      TableSubset* view = table.GetView();
      if (view) view->SelectRow(table.onParent.ResolveRow(AtIndex(index), RowRefMode::Index));
    }
  }
  // Each sorted selection is rebuilt once, after all rows are in.
  for (const SelectedTable& table : tables_) {
    if (TableSubset* view = table.GetView()) view->RebuildSortedSelection();
  }
  // tables_ stays, so the next Execute fills the same tables.
  if (!keepConditions) conditions_.clear();
}

// onView was joined on the DatabaseSubset itself, which is what the unchecked cast relies on; a
// null last table stays null.
TableSubset* Query::SelectedTable::GetView() const { return static_cast<TableSubset*>(onView.GetLastTable()); }

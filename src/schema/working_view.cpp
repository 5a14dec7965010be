/*
 * Creates a named subset of the game database with a numbered query that fills it. The constructor
 * sets up both, conditions then narrow the query, and Execute runs it and returns the keys found
 * in the first table. Without a subset no query is created, and the later calls change nothing and
 * return no keys.
 */
#include "schema/working_view.h"

WorkingView::WorkingView(DatabaseManager& manager, int gameDatabase, std::string_view name, int querySlot,
                         std::initializer_list<std::string_view> tablePaths)
    : manager_(manager), querySlot_(querySlot) {
  const int handle = manager.CreateSubset(name, gameDatabase);
  subset_ = manager.GetSubset(handle);
  if (!subset_) return;

  // Slots count from 0, so slot 4 needs room for 5 queries.
  manager.SetNumQuery(querySlot + 1);
  manager.CreateNumberedQuery(querySlot, handle);
  for (const std::string_view path : tablePaths) {
    // Takes the part after the last dot, so "A.B" gives "B". Without a dot, rfind gives npos, and
    // adding 1 wraps to 0, which keeps the whole path.
    const std::string_view lastTable = path.substr(path.rfind('.') + 1);
    if (TableSubset* table = subset_.Get()->SelectTable(lastTable)) table->SelectColumns("*");
    GetQuery()->SelectTable(path);
  }
}

WorkingView::~WorkingView() {
  if (subset_) manager_.DestroyDatabase(manager_.FindHandle(subset_.Get()));
}

void WorkingView::AddCondition(const BoundPath& field, QueryOperator op, int value) {
  Query* query = GetQuery();
  if (!query) return;
  switch (op) {
    case QueryOperator::Equal: return query->SelectWhereIntEqual(field.Path(), value);
    case QueryOperator::Different: return query->SelectWhereIntDifferent(field.Path(), value);
    case QueryOperator::LessThan: return query->SelectWhereIntLessThan(field.Path(), value);
    case QueryOperator::GreaterThan: return query->SelectWhereIntGreaterThan(field.Path(), value);
  }
}

WorkingView& WorkingView::WhereNotZero(const Field<float>& field) {
  if (Query* query = GetQuery()) query->SelectWhereFloatDifferent(field.Path(), 0);
  return *this;
}

Keys WorkingView::Execute(bool refresh) {
  Query* query = GetQuery();
  if (!query) return {};
  if (refresh) subset_.Get()->Clear();
  query->Execute();
  // Table 0 is the scanned one because the constructor selects the first path first.
  const TableSubset* scanned = subset_.Get()->GetTable(0);
  return scanned ? scanned->GetKeys() : Keys();
}

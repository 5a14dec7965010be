#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "database/join.h"

class DatabaseSubset;

enum class QueryOperator { Equal = 0, Different = 1, LessThan = 2, GreaterThan = 3 };

// Compares the cell at the end of a path, read as the value's type, with the value. No cell reads as 0, 0.0 or "".
struct QueryCondition {
  bool Evaluate(int index) const;
  // The first index from `first` on for which the condition holds, or `end`.
  int FindNext(int first, int end) const;

  Join join;
  QueryOperator op = QueryOperator::Equal;
  std::variant<int, float, std::string> value;
  // The join's direct column, looked up for each execution: reading it needs no walk.
  Column* column = nullptr;
};

// Fills a view from its parent database. All paths start at one table of the parent; for each of its rows that meets
// every condition, each selected table of the view gains the row that its path reaches.
class Query {
 public:
  explicit Query(DatabaseSubset& subset);

  // The path ends with a table, and what it names must already be selected in the view.
  void SelectTable(std::string_view path);

  void SelectWhereIntEqual(std::string_view path, int value);
  void SelectWhereIntDifferent(std::string_view path, int value);
  void SelectWhereIntLessThan(std::string_view path, int value);
  void SelectWhereIntGreaterThan(std::string_view path, int value);
  void SelectWhereFloatEqual(std::string_view path, float value);
  void SelectWhereFloatDifferent(std::string_view path, float value);
  void SelectWhereFloatLessThan(std::string_view path, float value);
  void SelectWhereFloatGreaterThan(std::string_view path, float value);
  void SelectWhereStringEqual(std::string_view path, std::string_view text);
  void SelectWhereStringDifferent(std::string_view path, std::string_view text);
  void SelectWhereStringLessThan(std::string_view path, std::string_view text);
  void SelectWhereStringGreaterThan(std::string_view path, std::string_view text);

  // Only adds rows: clear the view first for the new result alone.
  void Execute(bool keepConditions = false);

 private:
  struct SelectedTable {
    TableSubset* GetView() const;

    Join onView;
    Join onParent;
  };

  Join JoinOnParent(std::string_view path) const;
  template <typename Value>
  void AddCondition(std::string_view path, QueryOperator op, Value value);
  int FindNextMatch(int first, int end) const;

  WeakRef<DatabaseSubset> subset_;
  std::vector<SelectedTable> tables_;
  std::vector<QueryCondition> conditions_;
};

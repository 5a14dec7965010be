#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "database/database_manager.h"
#include "schema/field.h"
#include "schema/game_codes.h"

// A named view of the game database, filled by a numbered query. Conditions are added one by one and then executed.
class WorkingView {
 public:
  // The first path is the table that is scanned; any others lead from it to further tables of the view.
  WorkingView(DatabaseManager& manager, int gameDatabase, std::string_view name, int querySlot,
              std::initializer_list<std::string_view> tablePaths);
  ~WorkingView();
  WorkingView(const WorkingView&) = delete;
  WorkingView& operator=(const WorkingView&) = delete;

  // A value that is absent, or kAnyValue, is no condition.
  template <typename T>
  WorkingView& Where(const BoundPath& field, QueryOperator op, const std::optional<T>& value) {
    return value ? Where(field, op, *value) : *this;
  }
  template <typename T>
  WorkingView& Where(const BoundPath& field, QueryOperator op, T value) {
    if (static_cast<int>(value) != kAnyValue) AddCondition(field, op, static_cast<int>(value));
    return *this;
  }
  WorkingView& WhereNotZero(const Field<float>& field);

  // The keys selected. A refresh first drops the previous selection.
  Keys Execute(bool refresh = true);

 private:
  Query* GetQuery() const { return subset_ ? manager_.GetQuery(querySlot_) : nullptr; }
  void AddCondition(const BoundPath& field, QueryOperator op, int value);

  DatabaseManager& manager_;
  WeakRef<DatabaseSubset> subset_;
  int querySlot_;
};

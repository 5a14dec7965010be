#pragma once

#include "database/database.h"
#include "database/join.h"

class DatabaseManager;
class NativeBinder;
class Query;
class VM_CParser;

// Binds the natives that content/scripts/natives/database.znd declares. It must outlive the scripts' use of them.
class DatabaseNatives {
 public:
  DatabaseNatives(VM_CParser& scripts, DatabaseManager& manager);
  DatabaseNatives(const DatabaseNatives&) = delete;
  DatabaseNatives& operator=(const DatabaseNatives&) = delete;

 private:
  void BindDatabases(const NativeBinder& natives);
  void BindFilesAndTransfer(const NativeBinder& natives);
  void BindTables(const NativeBinder& natives);
  void BindRows(const NativeBinder& natives);
  void BindJoins(const NativeBinder& natives);
  void BindJoinCells(const NativeBinder& natives);
  void BindViews(const NativeBinder& natives);
  void BindQueries(const NativeBinder& natives);
  void BindPaths(const NativeBinder& natives);

  // A number that names nothing gets an empty object, which reads defaults and ignores writes.
  DatabaseInterface& DatabaseOf(int handle);
  const Join& JoinOf(int id) const;

  // Each makes a native that calls the method on the object named by its first argument.
  template <typename Result, typename... Parameters>
  auto OnDatabase(Result (DatabaseInterface::*method)(Parameters...) const);
  template <typename Result, typename... Parameters>
  auto OnDatabase(Result (DatabaseInterface::*method)(Parameters...));
  template <typename... Parameters>
  auto OnQuery(void (Query::*method)(Parameters...));
  template <typename Result, typename... Parameters>
  auto OnRow(Result (Join::*method)(RowRef, Parameters...) const, RowRefMode mode);
  template <typename Value>
  auto Finder(int (Join::*method)(Value, RowRefMode) const, RowRefMode to);

  DatabaseManager& manager_;
  Database noDatabase_;
  const Join noJoin_;
};

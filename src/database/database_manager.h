#pragma once

#include <string_view>
#include <vector>

#include "core/memory_block.h"
#include "database/database.h"
#include "database/database_subset.h"
#include "database/join.h"
#include "database/query.h"

// Owns databases, views, joins and queries, and names them by the small numbers that scripts hold. A new object takes
// the lowest free number, and a number that names nothing, or the wrong kind, gives null.
class DatabaseManager : public Mem_CBlock {
 public:
  static constexpr int kNotFound = -1;
  static constexpr int kNoJoin = 0;
  // The ids below are the numbered queries'.
  static constexpr int kFirstCreatedQuery = 256;

  DatabaseManager();

  // Databases and views share their handles, which start at 1. Without a source to build on the result is kNotFound.
  int CreateDatabase(std::string_view name);
  int CreateSubset(std::string_view name, int parentHandle);
  int CopyDatabase(std::string_view name, int sourceHandle);
  void DestroyDatabase(int handle);
  int FindDatabase(std::string_view name) const;
  int FindHandle(const DatabaseInterface* database) const;
  int GetNumActiveDatabases() const;

  DatabaseInterface* GetDatabase(int handle) const;
  Database* GetConcreteDatabase(int handle) const;
  DatabaseSubset* GetSubset(int handle) const;
  TableInterface* GetTable(int handle, int index) const;
  Table* GetConcreteTable(int handle, int index) const;
  TableSubset* GetTableSubset(int handle, int index) const;

  // A join takes the lowest free id above those taken since the last destruction, so an id given to a join on a
  // handle that named nothing stays unused until a join below it is destroyed.
  int CreateJoin(int handle, std::string_view path);
  void DestroyJoin(int id);
  int FindJoin(std::string_view description, int handle) const;
  Join* GetJoin(int id) const;

  // Makes room for the numbered queries 0 to count - 1. Never shrinks.
  void SetNumQuery(int count);
  void CreateNumberedQuery(int id, int subsetHandle);
  // kNotFound unless the handle names a view.
  int CreateQuery(int subsetHandle);
  // Created queries only.
  void DestroyQuery(int id);
  Query* GetQuery(int id) const;

 private:
  std::vector<BlockPtr<DatabaseInterface>> databases_;
  std::vector<BlockPtr<Join>> joins_;
  size_t lowestFreeJoin_ = 0;
  std::vector<BlockPtr<Query>> numberedQueries_;
  std::vector<BlockPtr<Query>> createdQueries_;
};

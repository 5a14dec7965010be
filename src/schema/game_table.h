#pragma once

#include <vector>

#include "core/handle.h"

class BoundPath;
class Database;
class GameTable;
class Table;

using Keys = std::vector<int>;
using TableList = std::vector<GameTable*>;

// The rows of one table of the game database. A derived struct declares the columns. A table that is not bound has no
// rows and gains none.
class GameTable {
 public:
  GameTable(TableList& list, const char* name) : name_(name) { list.push_back(this); }
  GameTable(const GameTable&) = delete;
  GameTable& operator=(const GameTable&) = delete;

  // Null releases the table.
  void Bind(Database* database);

  const char* Name() const { return name_; }
  const std::vector<BoundPath*>& Paths() const { return paths_; }

  int Count() const;
  bool Has(int key) const;
  // 0 when there is no such row.
  int KeyAt(int index) const;
  // In row order.
  Keys All() const;

  // These return the new row's key.
  int Add() const;
  int AddCopyOf(int key) const;

  // These purge at once, so that counts and indexes never include a deleted row.
  void Delete(int key) const { Delete(Keys{key}); }
  void Delete(const Keys& keys) const;
  void Clear() const { Delete(All()); }
  // Zeroes every column but the key.
  void Reset(int key) const;

 private:
  friend class BoundPath;

  const char* name_;
  std::vector<BoundPath*> paths_;
  WeakRef<Table> table_;
};

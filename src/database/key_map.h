#pragma once

#include <vector>

#include "core/numbers.h"
#include "database/database_types.h"

// The row of each key in use.
class KeyMap {
 public:
  int Find(int key) const { return IsIndexOf(key, rows_) ? rows_[key] : kNoRow; }
  int GetHighestKey() const { return static_cast<int>(rows_.size()) - 1; }
  int FindLowestFreeKey();

  void Set(int key, int row);
  void Remove(int key);

 private:
  // By key, ending at the highest one in use.
  std::vector<int> rows_ = {kNoRow};
  int firstPossiblyFree_ = 1;
};

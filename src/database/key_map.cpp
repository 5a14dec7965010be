/*
 * Stores rows in a vector indexed by key; every key from 1 up to just below firstPossiblyFree_ is
 * in use, so the search can start there.
 */
#include "database/key_map.h"

#include <algorithm>

int KeyMap::FindLowestFreeKey() {
  while (Find(firstPossiblyFree_) != kNoRow) ++firstPossiblyFree_;
  return firstPossiblyFree_;
}

void KeyMap::Set(int key, int row) {
  if (key > GetHighestKey()) rows_.resize(key + 1, kNoRow);
  rows_[key] = row;
}

void KeyMap::Remove(int key) {
  if (Find(key) == kNoRow) return;
  rows_[key] = kNoRow;
  firstPossiblyFree_ = std::min(firstPossiblyFree_, key);
  while (rows_.size() > 1 && rows_.back() == kNoRow) rows_.pop_back();
}

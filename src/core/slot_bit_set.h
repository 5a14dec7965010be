#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "core/numbers.h"

// Which slots of a fixed pool are in use. A slot outside the pool never is.
class SlotBitSet {
 public:
  explicit SlotBitSet(int slotCount) : used_(slotCount) {}

  bool IsUsed(int slot) const { return IsIndexOf(slot, used_) && used_[slot]; }

  // Takes the lowest free slot.
  std::optional<int> Acquire() {
    const auto free = std::find(used_.begin() + searchStart_, used_.end(), false);
    searchStart_ = static_cast<int>(free - used_.begin());
    if (free == used_.end()) return std::nullopt;
    *free = true;
    return searchStart_;
  }

  void Release(int slot) {
    if (!IsUsed(slot)) return;
    used_[slot] = false;
    searchStart_ = std::min(searchStart_, slot);
  }

 private:
  std::vector<bool> used_;
  int searchStart_ = 0;  // no slot below it is free
};

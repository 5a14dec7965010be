#pragma once

#include <algorithm>
#include <vector>

#include "core/memory_block.h"
#include "core/numbers.h"

// Numbered places, each empty or owning one object.
template <typename T>
class OwnedSlots {
 public:
  int Count() const { return static_cast<int>(slots_.size()); }
  void Grow(int count) { slots_.resize(std::max(count, Count())); }
  void Clear() { slots_.clear(); }

  T* Get(int index) const { return IsIndexOf(index, slots_) ? slots_[index].get() : nullptr; }
  // Null, and the object is dropped, unless that is an empty slot.
  T* Put(int index, BlockPtr<T> object) {
    if (!IsIndexOf(index, slots_) || slots_[index]) return nullptr;
    slots_[index] = std::move(object);
    return slots_[index].get();
  }

  template <typename Visit>
  void ForEach(const Visit& visit) const {
    for (const BlockPtr<T>& slot : slots_) {
      if (slot) visit(*slot);
    }
  }

 private:
  std::vector<BlockPtr<T>> slots_;
};

#pragma once

#include <vector>

#include "core/memory_block.h"
#include "core/slot_bit_set.h"

// A fixed number of places for objects that know their own place.
template <typename Item>
class SlotTable {
 public:
  explicit SlotTable(int capacity = 0) : used_(capacity) {}

  // Makes a Kind(owner, slot) in the lowest free slot. Null when there is none.
  template <typename Kind, typename Owner>
  Kind* Create(Mem_CBlock& block, Owner& owner) {
    const std::optional<int> slot = used_.Acquire();
    if (!slot) return nullptr;
    BlockPtr<Kind> created = block.Create<Kind>(owner, *slot);
    Kind* item = created.get();
    if (!IsIndexOf(*slot, items_)) items_.resize(*slot + 1);
    items_[*slot] = std::move(created);
    return item;
  }

  void Delete(int slot) {
    items_[slot].reset();
    used_.Release(slot);
  }

  Item* Find(int slot) const { return IsIndexOf(slot, items_) ? items_[slot].get() : nullptr; }

  template <typename Visit>
  void ForEach(const Visit& visit) const {
    for (const BlockPtr<Item>& item : items_) {
      if (item) visit(*item);
    }
  }

 private:
  SlotBitSet used_;
  std::vector<BlockPtr<Item>> items_;
};

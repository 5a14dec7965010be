#pragma once

#include <memory>
#include <span>
#include <vector>

#include "script/value.h"

// The arrays and objects that scripts make with `new`. Those that are left end with it.
class VM_CHeap {
 public:
  explicit VM_CHeap(int capacity) : room_(capacity) {}

  // The null handle when there is no room.
  Handle New(int count);
  // False when the handle names nothing of this heap's.
  bool Delete(Handle handle);

  bool Holds(Handle handle) const { return FindEntry(handle) != nullptr; }
  // None for a handle that names nothing of this heap's.
  std::span<VM_CValue> Find(Handle handle) const {
    const Entry* entry = FindEntry(handle);
    return entry ? std::span(entry->elements.get(), entry->count) : std::span<VM_CValue>();
  }

 private:
  struct Entry {
    Handle handle = 0;
    uint32_t count = 0;
    std::unique_ptr<VM_CValue[]> elements;
    std::unique_ptr<HandleTarget> identity;  // keeps the handle from being given to anything else
  };

  const Entry* FindEntry(Handle handle) const {
    const uint32_t slot = HandleTable::SlotOf(handle);
    return slot < entries_.size() && handle != 0 && entries_[slot].handle == handle ? &entries_[slot] : nullptr;
  }

  std::vector<Entry> entries_;  // by the slots of their handles
  int room_;
};

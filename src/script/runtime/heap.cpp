/*
 * Makes and frees arrays, each filed under its handle's slot, while room_ counts the elements
 * still to be had: from 100, New(30) leaves 70 and Delete restores 100.
 */
#include "script/runtime/heap.h"

namespace {

// A pointer has 24 bits for the element it points to.
constexpr int kMaxElements = 1 << 24;

}  // namespace

Handle VM_CHeap::New(int count) {
  if (count < 0 || count > room_ || count > kMaxElements) return 0;
  auto identity = std::make_unique<HandleTarget>();
  const Handle handle = identity->GetHandle();
  if (!handle) return 0;

  const uint32_t slot = HandleTable::SlotOf(handle);
  if (slot >= entries_.size()) entries_.resize(slot + 1);
  Entry& entry = entries_[slot];
  entry.handle = handle;
  entry.count = count;
  entry.elements = std::make_unique<VM_CValue[]>(count);
  entry.identity = std::move(identity);
  room_ -= count;
  return handle;
}

bool VM_CHeap::Delete(Handle handle) {
  if (!Holds(handle)) return false;
  Entry& entry = entries_[HandleTable::SlotOf(handle)];
  room_ += static_cast<int>(entry.count);
  // Dropping the identity gives up the handle, so a second Delete of it finds no entry.
  entry = {};
  return true;
}

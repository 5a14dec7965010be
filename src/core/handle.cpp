#include "core/handle.h"

namespace {

// Freed slots wait their turn in a long line, so that millions of objects come and go before a number is seen again.
constexpr size_t kRestingSlots = 4096;

}  // namespace

Handle HandleTable::Add(HandleTarget& target) {
  const bool canGrow = slots_.size() <= kIndexMask;
  uint32_t index = slots_.size();
  if (freeSlots_.size() > (canGrow ? kRestingSlots : 0)) {
    index = freeSlots_.front();
    freeSlots_.pop_front();
  } else if (canGrow) {
    slots_.emplace_back();
  } else {
    return 0;
  }

  constexpr uint32_t kLastUse = INT32_MAX >> kIndexBits;
  Slot& slot = slots_[index];
  const uint32_t use = (slot.handle >> kIndexBits) % kLastUse + 1;
  slot = {&target, static_cast<Handle>(use << kIndexBits | index)};
  return slot.handle;
}

void HandleTable::Remove(Handle handle) {
  if (!Find(handle)) return;
  slots_[SlotOf(handle)].target = nullptr;
  freeSlots_.push_back(SlotOf(handle));
}

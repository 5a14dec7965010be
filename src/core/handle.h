#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// How scripts hold objects: a positive number that names nothing once its object is gone. Zero is the null handle, and
// no small number is a handle, so a count or an index passed by mistake names nothing either.
using Handle = int32_t;

class HandleTarget;

class HandleTable {
 public:
  static HandleTable& Get() {
    static HandleTable table;
    return table;
  }

  // The null handle when the table is full.
  Handle Add(HandleTarget& target);
  void Remove(Handle handle);

  // A small number that no two living objects share, for tables kept beside this one.
  static uint32_t SlotOf(Handle handle) { return handle & kIndexMask; }

  HandleTarget* Find(Handle handle) const {
    const uint32_t index = SlotOf(handle);
    return index < slots_.size() && slots_[index].handle == handle ? slots_[index].target : nullptr;
  }

 private:
  // A handle is a slot's index below a count of that slot's uses.
  static constexpr int kIndexBits = 20;
  static constexpr uint32_t kIndexMask = (1 << kIndexBits) - 1;

  struct Slot {
    HandleTarget* target = nullptr;
    Handle handle = 0;
  };

  std::vector<Slot> slots_;
  std::deque<uint32_t> freeSlots_;
};

// The base of everything that is reached by handle.
class HandleTarget {
 public:
  HandleTarget() : handle_(HandleTable::Get().Add(*this)) {}
  virtual ~HandleTarget() { RevokeHandle(); }
  HandleTarget(const HandleTarget&) = delete;
  HandleTarget& operator=(const HandleTarget&) = delete;

  Handle GetHandle() const { return handle_; }

 protected:
  // For an object that must be out of reach before its memory goes.
  void RevokeHandle() { HandleTable::Get().Remove(handle_); }

 private:
  Handle handle_;
};

// Null unless the handle names a living object of this kind.
template <typename T>
T* FromHandle(Handle handle) {
  return dynamic_cast<T*>(HandleTable::Get().Find(handle));
}

inline Handle HandleOf(const HandleTarget* target) { return target ? target->GetHandle() : 0; }

// A pointer that turns null when its object is gone.
template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* target) : target_(target), handle_(HandleOf(target)) {}

  T* Get() const { return HandleTable::Get().Find(handle_) ? target_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  T* target_ = nullptr;
  Handle handle_ = 0;
};

#pragma once

#include <algorithm>
#include <array>

#include "core/handle.h"
#include "script/value.h"

// An event on its way to a script handler. Argument 0 is its name, or its number.
class VM_CMessage {
 public:
  static constexpr int kMaxArguments = 16;

  VM_CMessage() = default;
  // From ints, floats, texts and values: VM_CMessage("Timer", id).
  template <typename... Values>
  explicit VM_CMessage(std::string_view name, const Values&... values)
      : arguments_{VM_CValue(name), VM_CValue(values)...}, count_(1 + sizeof...(values)) {}
  // Takes as many as it has room for.
  explicit VM_CMessage(VM_Arguments arguments) {
    SetArgCount(static_cast<int>(arguments.size()));
    std::copy_n(arguments.begin(), count_, arguments_.begin());
  }

  VM_CValue& GetArg(int index) { return arguments_.at(index); }
  const VM_CValue& GetArg(int index) const { return arguments_.at(index); }
  int GetArgCount() const { return count_; }
  void SetArgCount(int count) { count_ = static_cast<uint8_t>(std::clamp(count, 0, kMaxArguments)); }

  VM_Arguments Arguments() const { return {arguments_.data(), count_}; }
  // What a handler is given: all but argument 0.
  VM_Arguments Parameters() const { return Arguments().subspan(count_ > 0 ? 1 : 0); }

 private:
  std::array<VM_CValue, kMaxArguments> arguments_;
  uint8_t count_ = 0;
};

// Where timers and connections send their messages. They hold it in a WeakRef, so one that is gone is passed over.
class MessageReceiver : public HandleTarget {
 public:
  // Runs the handler at once. True when it answered with something other than zero.
  virtual bool SendGuiMessage(const VM_CMessage& message) = 0;
};

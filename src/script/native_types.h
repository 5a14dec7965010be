/*
 * Converts script values to C++ parameters and C++ results back to script values. For each
 * parameter the binder builds a NativeArgument from the call, asks all of them IsUsable, and only
 * then calls Get and passes on what it gives. The function's answer goes through SetNativeResult;
 * a call that was refused gets SetDefaultNativeResult. The arguments keep references and views, so
 * they must not outlive the call.
 */
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "script/machine.h"

// How NativeBinder turns script values into parameters, and results into script values.

struct NativeCall {
  VM_CMachine& machine;
  VM_Arguments arguments;

  // A script may pass fewer arguments than the function has parameters. An index past the span
  // goes to the machine, which has an empty value for such cases, so a reference can be returned
  // either way.
  const VM_CValue& At(size_t index) const {
    return index < arguments.size() ? arguments[index] : machine.GetArg(static_cast<int>(index));
  }
};

template <typename T>
concept ReachedByHandle = std::is_base_of_v<HandleTarget, T>;

template <typename Parameter>
class NativeArgument {
 public:
  NativeArgument(const NativeCall& call, size_t index) : value_(call.At(index)) {}
  static constexpr bool IsUsable() { return true; }

  decltype(auto) Get() const {
    using T = std::remove_cvref_t<Parameter>;
    if constexpr (std::is_same_v<T, VM_CValue>) {
      return (value_);
    } else if constexpr (std::is_floating_point_v<T>) {
      return value_.GetFloat();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      // The int is narrowed to the parameter's type: any int but zero is true for a bool, and 300
      // reaches a uint8_t as 44.
      return static_cast<T>(value_.GetInt());
    } else if constexpr (std::is_same_v<T, const char*>) {
      return value_.GetString();
    } else if constexpr (std::is_same_v<T, std::string_view> || std::is_same_v<T, std::string>) {
      return T(value_.GetText());
    } else if constexpr (std::is_same_v<T, ByteView>) {
      return value_.GetBlob();
    } else {
      static_assert(ReachedByHandle<std::remove_pointer_t<T>>, "a native cannot take this type");
      return FromHandle<std::remove_pointer_t<T>>(value_.GetHandle());
    }
  }

 private:
  const VM_CValue& value_;
};

// The handle is looked up once, on construction. Get dereferences the outcome without a test, so
// IsUsable must have been asked before.
template <ReachedByHandle T>
class NativeArgument<T&> {
 public:
  NativeArgument(const NativeCall& call, size_t index) : object_(FromHandle<T>(call.At(index).GetHandle())) {}
  bool IsUsable() const { return object_ != nullptr; }
  T& Get() const { return *object_; }

 private:
  T* object_;
};

template <size_t kSize>
class NativeArgument<std::span<VM_CValue, kSize>> {
 public:
  NativeArgument(const NativeCall& call, size_t index) : elements_(call.machine.GetElements(call.At(index))) {
    // A span that is too short does more than skip the call: the fault abandons the caller's run.
    // For a size of 3, an array of 5 passes its first three elements and an array of 2 raises the
    // fault. A span of any length is usable even when empty.
    if (!IsUsable()) call.machine.RaiseFault("object null, deleted or too small");
  }
  bool IsUsable() const { return kAnySize || elements_.size() >= kSize; }
  auto Get() const { return std::span<VM_CValue, kSize>(elements_.data(), kAnySize ? elements_.size() : kSize); }

 private:
  static constexpr bool kAnySize = kSize == std::dynamic_extent;

  std::span<VM_CValue> elements_;
};

template <>
class NativeArgument<VM_Arguments> {
 public:
  NativeArgument(const NativeCall& call, size_t index) {
    // With three arguments and index 1, two are left. An index at or past the end leaves the view
    // empty, since subspan must not start beyond the end.
    if (index < call.arguments.size()) rest_ = call.arguments.subspan(index);
  }
  static constexpr bool IsUsable() { return true; }
  VM_Arguments Get() const { return rest_; }

 private:
  VM_Arguments rest_;
};

template <typename T>
void SetNativeResult(VM_CValue& result, const T& value) {
  if constexpr (std::is_same_v<T, VM_CValue>) {
    result = value;
  } else if constexpr (std::is_floating_point_v<T>) {
    result.SetFloat(static_cast<float>(value));
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    // Unsigned values keep their 32 bits and may turn negative: 0xFF000000 becomes -16777216.
    result.SetInt(static_cast<int32_t>(value));
  } else if constexpr (std::is_convertible_v<T, const HandleTarget*>) {
    result.SetPointer(HandleOf(value));
  } else if constexpr (ReachedByHandle<T>) {
    result.SetPointer(value.GetHandle());
  } else if constexpr (requires { value.has_value(); }) {
    // An empty optional does not touch the result, which was empty when the native began.
    if (value) SetNativeResult(result, *value);
  } else {
    result.SetString(value);
  }
}

template <typename T>
void SetDefaultNativeResult(VM_CValue& result) {
  if constexpr (std::is_void_v<T>) {
    result.SetInt(0);
  } else if constexpr (ReachedByHandle<T>) {
    result.SetPointer(0);
  } else {
    // A value-initialized T stands in for the answer: 0 for numbers, an empty text for
    // std::string.
    SetNativeResult(result, T());
  }
}

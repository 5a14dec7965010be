#pragma once

#include <memory>
#include <type_traits>

namespace platform {

template <auto Free>
struct CDeleter {
  // Some libraries take the object, others the place that holds it.
  template <typename T>
  void operator()(T* object) const {
    if constexpr (std::is_invocable_v<decltype(Free), T*>) {
      Free(object);
    } else {
      Free(&object);
    }
  }
};

// Owns an object of a C library.
template <typename T, auto Free>
using CPointer = std::unique_ptr<T, CDeleter<Free>>;

}  // namespace platform

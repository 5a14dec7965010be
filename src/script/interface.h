#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A script function under the name by which an interface offers it.
struct VM_CFunction {
  std::string name;
  int32_t entry = 0;
  // Texts, ints and floats have the numbers of their value tags; every class has an id of its own, above 12.
  std::vector<int32_t> parameterTypes;

  int GetParamCount() const { return static_cast<int>(parameterTypes.size()); }
};

// A named table of handlers. Scripts refer to it by its index in the machine.
struct VM_CInterface {
  std::string name;
  std::vector<VM_CFunction> functions;

  // Null when there is none of exactly that name.
  const VM_CFunction* FindFunction(std::string_view functionName) const {
    for (const VM_CFunction& function : functions) {
      if (function.name == functionName) return &function;
    }
    return nullptr;
  }
};

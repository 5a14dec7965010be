#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "script/interface.h"
#include "script/machine.h"
#include "script/opcodes.h"

class ChunkReader;
class ChunkWriter;

// The paths of the source files and every text of the code. Equal texts are not merged.
class VM_CStringPool {
 public:
  int Add(std::string_view text) {
    texts_.emplace_back(text);
    return Count() - 1;
  }
  // Empty when there is no such text.
  const char* Get(int index) const { return IsIndexOf(index, texts_) ? texts_[index].c_str() : ""; }
  int Count() const { return static_cast<int>(texts_.size()); }

  void Read(ChunkReader& reader);
  void Write(ChunkWriter& writer) const;

 private:
  std::vector<std::string> texts_;
};

// A function that the scripts declare and the program supplies.
struct VM_CExtern {
  std::string name;
  int32_t argumentCount = 0;
  VM_NativeCallback callback = nullptr;
  void* object = nullptr;

  void Invoke(VM_CMachine& machine, int count, VM_CValue* arguments, VM_CValue& result) const {
    callback(object, machine, count, arguments, result);
  }
};

// What the compiler makes and the compiled file holds.
struct VM_CProgram {
  // Of a function, a structure or a class.
  static constexpr int kMaxSlots = 1 << 20;

  std::vector<VM_CValue> globals;
  VM_CStringPool strings;
  std::vector<VM_CInstruction> code;      // instruction 0 is never run
  std::vector<VM_CInterface> interfaces;  // interface 0 holds the exported functions
  std::vector<VM_CExtern> externs;

  // -1 when there is none of that name.
  int FindExtern(std::string_view name) const;

  // Checks the file's form. Whether the code is sound is for the machine to say.
  static std::optional<VM_CProgram> Read(ChunkReader& reader);
  void Write(ChunkWriter& writer) const;
  [[nodiscard]] bool SaveCompiled(std::string_view path) const;
};

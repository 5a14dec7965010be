#pragma once

#include <string>
#include <vector>

#include "script/compiler/scope.h"
#include "script/program.h"
#include "script/source_map.h"

// Builds a program as the compiler reads it. Symbols of functions must stay alive until the program is linked.
class VM_CEmitter {
 public:
  // A call of a function that never got its body.
  struct MissingBody {
    const VM_CSymbol* function;
    VM_CSourceMap::Position position;
  };

  VM_CEmitter();

  // The place in the sources that the next instructions come from.
  void SetPosition(VM_CSourceMap::Position position) { position_ = position; }
  void EnableEmit() { emitting_ = true; }
  void DisableEmit() { emitting_ = false; }
  int NextInstruction() const { return static_cast<int>(program_.code.size()); }

  // Each gives the index of its instruction, or 0 while emission is off.
  int Emit(const VM_CInstruction& instruction);
  int Emit(VM_Opcode opcode) { return EmitInt(opcode, 0); }
  int EmitInt(VM_Opcode opcode, int32_t number) { return Emit({.opcode = opcode, .payload = number}); }
  int EmitPair(VM_Opcode opcode, int32_t first, int second);
  int EmitString(VM_Opcode opcode, std::string_view text);
  int EmitConst(const VM_CValue& value);
  // A reference to a variable.
  int EmitSymbol(VM_Opcode opcode, const VM_CSymbol& variable) {
    return EmitSymbol(opcode, variable, variable.frameSize);
  }
  int EmitSymbol(VM_Opcode opcode, const VM_CSymbol& variable, int capacity);
  // An operand that the link pass completes from the function's symbol.
  void EmitFunction(VM_Opcode opcode, const VM_CSymbol& function, int parameterCount);
  // Makes a jump go to the next instruction.
  void PatchJump(int jump);

  int GlobalCount() const { return static_cast<int>(program_.globals.size()); }
  int AllocGlobals(int count);
  void SetGlobalInitial(const VM_CSymbol& variable, const VM_CValue& value) { program_.globals[variable.slot] = value; }
  void SetGlobalInitial(const VM_CSymbol& variable, const VM_CSymbol& function);

  int AddSourceFile(std::string_view path);
  const char* GetDebugString(int index) const { return program_.strings.Get(index); }
  int AddExtern(const std::string& name, int argumentCount);
  int FindExtern(std::string_view name) const { return program_.FindExtern(name); }
  int AddInterface(const std::string& name);
  void AddFunction(int interface, const VM_CSymbol& function, VM_CFunction offered);
  void ExportFunction(const VM_CSymbol& function, const std::vector<int32_t>& parameterTypes);

  std::optional<MissingBody> LinkProgram();
  VM_CProgram TakeProgram() { return std::move(program_); }
  VM_CSourceMap TakeSourceMap() { return std::move(sourceMap_); }

 private:
  struct FunctionUse {
    const VM_CSymbol* function;
    int index;  // of the instruction, of the global, or in the interface
    int interface = 0;
  };

  VM_CProgram program_;
  VM_CSourceMap sourceMap_;
  VM_CSourceMap::Position position_;
  bool emitting_ = true;
  std::vector<FunctionUse> usesInCode_;
  std::vector<FunctionUse> usesInGlobals_;
  std::vector<FunctionUse> usesInInterfaces_;
};

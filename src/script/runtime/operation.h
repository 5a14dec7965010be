#pragma once

#include <cstdint>
#include <vector>

#include "script/value.h"

// Unless its comment says otherwise, an action sets `target` from `left` and `right`.
enum class Action : uint8_t {
  None,
  Move,
  MovePointer,
  AddFrame,
  New,
  Delete,
  LoadElement,   // target = left[right], among `count` slots
  StoreElement,  // left[right] = target, among `count` slots
  Offset,
  LoadAt,   // target = what `left` points to, `right` elements on
  StoreAt,  // the other way round

  // The arguments are the slots from `left` on.
  Call,         // of function `right`; the result replaces the first argument
  CallPointer,  // of the function in slot `right`, with `count` arguments
  CallNative,   // of extern `right`, with `count` arguments
  Return,

  // By `target` operations.
  Jump,
  JumpIfZero,
  JumpUnlessZero,
  JumpIfEqualInt,
  JumpIfUnequalInt,
  JumpIfLessInt,
  JumpIfAtMostInt,
  JumpUnlessLessFloat,
  JumpUnlessAtMostFloat,

  AddInt,
  SubtractInt,
  MultiplyInt,
  DivideInt,
  Remainder,
  NegateInt,
  AddFloat,
  SubtractFloat,
  MultiplyFloat,
  DivideFloat,
  NegateFloat,
  ToInt,
  ToFloat,
  Concatenate,

  EqualInt,
  UnequalInt,
  LessInt,
  AtMostInt,
  EqualFloat,
  UnequalFloat,
  LessFloat,
  AtMostFloat,
  EqualText,
  UnequalText,
  LessText,
  AtMostText,

  NotInt,
  NotFloat,
  Either,
  Both,
  BitNot,
  BitOr,
  BitAnd,
  BitXor,

  // These read the rest from the instruction they came from.
  Print,
  Assert,
  Trace,
};

// A slot, as a distance in bytes: up from the running function's frame or, when negative, down from the bottom of the
// stack, below which lie the globals and then the constants.
using Operand = int32_t;

constexpr Operand ToOperand(int slot) { return slot * static_cast<int>(sizeof(VM_CValue)); }

// What the interpreter runs. It names its slots outright, so one stands for several instructions of the stack code.
struct Operation {
  Action action = Action::None;
  Operand target = 0;
  Operand left = 0;
  Operand right = 0;
  int32_t count = 0;
};

struct DecodedFunction {
  int entry = 0;
  int firstOperation = 0;
  int parameterCount = 0;
  int frameSize = 0;  // parameters and locals
  int slotCount = 0;  // and the intermediate results
};

struct DecodedProgram {
  static constexpr int kNoFunction = -1;

  std::vector<Operation> operations;
  std::vector<int> origins;  // the instruction behind each operation
  std::vector<DecodedFunction> functions;
  std::vector<int> functionAt;       // for each instruction, the function that begins there
  std::vector<VM_CValue> constants;  // the first lies just below the globals

  const DecodedFunction* FindFunction(uint32_t entry) const {
    return entry < functionAt.size() && functionAt[entry] != kNoFunction ? &functions[functionAt[entry]] : nullptr;
  }
};

#pragma once

#include <cstdint>

// The instruction set of the compiled file, numbered from 1: X(name, shape, action).
// The shape is what the instruction does to the stack, and the action is what the interpreter runs for it:
//   Unary    x -> r        Binary  a, b -> r        Swapped  the same, with the action's operands the other way round
//   Consume  x ->          Debug   leaves it alone  Special  see the comment; the decoder has a rule of its own
// clang-format off
#define VM_OPCODES(X) \
  X(POP,        Special, None)           /* x -> */ \
  X(PUSHVAR,    Special, Move)           /* -> the referenced slot */ \
  X(PUSHCONST,  Special, Move)           /* -> the operand */ \
  X(PUSHSTR,    Special, Move)           /* -> a text of the pool */ \
  X(NEW,        Special, New)            /* -> an object of so many members */ \
  X(NEWARRAY,   Unary,   New)            /* count -> array */ \
  X(LOADELEM,   Special, LoadElement)    /* i -> slot i of the referenced variable */ \
  X(PUSHPTR,    Special, MovePointer)    /* -> the referenced slot, as a pointer */ \
  X(ADDFRAME,   Special, AddFrame)       /* link into the frame -> link into the stack */ \
  X(CALL,       Special, Call)           /* arguments -> result */ \
  X(ENTER,      Special, None)           /* begins a function, and makes room for its locals */ \
  X(CALLEXT,    Special, CallNative)     /* arguments -> result */ \
  X(CALLPTR,    Special, CallPointer)    /* arguments -> result of the function in the referenced slot */ \
  X(RET,        Special, Return)         /* returns the empty value; the operand is the frame size */ \
  X(RETVAL,     Special, Return)         /* x -> ; returns x */ \
  X(PUSHCODE,   Special, Move)           /* -> a function pointer */ \
  X(JMP,        Special, Jump) \
  X(JZ,         Special, JumpIfZero)     /* condition -> */ \
  X(JNZ,        Special, JumpUnlessZero) /* condition -> */ \
  X(STORE,      Special, Move)           /* x -> ; into the referenced slot */ \
  X(STOREELEM,  Special, StoreElement)   /* i, x -> ; into slot i of the referenced variable */ \
  X(STOREPTR,   Special, StoreAt)        /* pointer, x -> */ \
  X(DELETE,     Consume, Delete) \
  X(DEREF,      Special, LoadAt)         /* pointer -> what it points to */ \
  X(CONCAT,     Binary,  Concatenate) \
  X(ADDI,       Special, AddInt)         /* a, b -> a + b; a link moves on by b slots */ \
  X(ADDF,       Binary,  AddFloat) \
  X(SUBI,       Binary,  SubtractInt) \
  X(SUBF,       Binary,  SubtractFloat) \
  X(MULI,       Binary,  MultiplyInt) \
  X(MULF,       Binary,  MultiplyFloat) \
  X(DIVI,       Binary,  DivideInt) \
  X(DIVF,       Binary,  DivideFloat) \
  X(MODI,       Binary,  Remainder) \
  X(PTRADD,     Special, Offset)         /* pointer, i -> the pointer i elements on */ \
  X(TOINT,      Unary,   ToInt) \
  X(TOFLOAT,    Unary,   ToFloat) \
  X(EQI,        Binary,  EqualInt) \
  X(EQS,        Binary,  EqualText) \
  X(EQF,        Binary,  EqualFloat) \
  X(NEI,        Binary,  UnequalInt) \
  X(NES,        Binary,  UnequalText) \
  X(NEF,        Binary,  UnequalFloat) \
  X(GTI,        Swapped, LessInt) \
  X(GTF,        Swapped, LessFloat) \
  X(GTS,        Swapped, LessText) \
  X(LTI,        Binary,  LessInt) \
  X(LTF,        Binary,  LessFloat) \
  X(LTS,        Binary,  LessText) \
  X(GEI,        Swapped, AtMostInt) \
  X(GEF,        Swapped, AtMostFloat) \
  X(GES,        Swapped, AtMostText) \
  X(LEI,        Binary,  AtMostInt) \
  X(LEF,        Binary,  AtMostFloat) \
  X(LES,        Binary,  AtMostText) \
  X(NOTI,       Unary,   NotInt) \
  X(NOTF,       Unary,   NotFloat) \
  X(BITNOT,     Unary,   BitNot) \
  X(NEGI,       Unary,   NegateInt) \
  X(NEGF,       Unary,   NegateFloat) \
  X(OR,         Binary,  BitOr) \
  X(AND,        Binary,  BitAnd) \
  X(XOR,        Binary,  BitXor) \
  X(LOR,        Binary,  Either) \
  X(LAND,       Binary,  Both) \
  X(XOR2,       Binary,  BitXor) \
  X(ASSERT,     Consume, Assert)         /* logs the text, with the operand's line and file */ \
  X(LINE,       Debug,   Trace)          /* from here to STEPOFF: see VM_CTraceStack */ \
  X(TRACEENTRY, Debug,   Trace) \
  X(TRACEPUSH,  Debug,   Trace) \
  X(TRACELOCAL, Debug,   Trace) \
  X(TRACEARG,   Debug,   Trace) \
  X(TRACELEAVE, Debug,   Trace) \
  X(CHECKPOINT, Debug,   Trace) \
  X(BREAKPOINT, Debug,   Trace) \
  X(TRACEON,    Debug,   Trace) \
  X(TRACEOFF,   Debug,   Trace) \
  X(STEPON,     Debug,   Trace) \
  X(STEPOFF,    Debug,   Trace) \
  X(NOP,        Special, None) \
  X(PRINT,      Consume, Print)
// clang-format on

enum VM_Opcode : uint32_t {
  VM_OP_NONE,
#define VM_OPCODE_NAME(name, shape, action) VM_OP_##name,
  VM_OPCODES(VM_OPCODE_NAME)
#undef VM_OPCODE_NAME
};
static_assert(VM_OP_PRINT == 81, "compiled files hold these numbers");

// As it is in the compiled file. The operand is laid out like a value.
struct VM_CInstruction {
  VM_Opcode opcode = VM_OP_NONE;
  int32_t payload = 0;
  uint8_t tag = 0;
  uint8_t subTag = 0;
  uint16_t capacity = 0;  // a call's argument count, a variable's size in slots, or a file's index in the pool
};
static_assert(sizeof(VM_CInstruction) == 12);

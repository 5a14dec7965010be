#pragma once

#include <optional>
#include <string>
#include <vector>

#include "script/program.h"
#include "script/runtime/heap.h"
#include "script/runtime/operation.h"
#include "script/runtime/trace_stack.h"
#include "script/source_map.h"

// The inside of a VM_CMachine. The decoder has vouched for every operand, so only what depends on values is checked
// here: indexes, handles, function pointers and the depth of the stack.
class VM_CInterpreter {
 public:
  struct NativeFrame {
    VM_Arguments arguments;
    std::optional<std::string> fault;
  };

  VM_CInterpreter(VM_CMachine& machine, const ScriptLimits& limits)
      : machine_(machine), limits_(limits), heap_(limits.heapCapacity) {}

  bool Load(VM_CProgram program);
  void SetSourceMap(VM_CSourceMap map) { sourceMap_ = std::move(map); }
  // Nothing after a fault.
  std::optional<VM_CValue> Run(int32_t entry, VM_Arguments arguments);

  VM_CProgram& Program() { return program_; }
  VM_CHeap& Heap() { return heap_; }
  std::span<VM_CValue> Globals() const { return globals_; }
  NativeFrame* RunningNative() const { return native_; }
  std::span<VM_CValue> GetElements(const VM_CValue& reference) const;

 private:
  // Thrown to end a run, and caught by that same run: it never passes through a native.
  struct Abandon {};

  struct Caller {
    const Operation* call;  // null for the function that a run began with
    VM_CValue* frame;
  };

  // execution.cpp
  void Execute(const DecodedFunction& function, VM_CValue* frame);
  const Operation* Enter(const DecodedFunction& function, VM_CValue* frame, const Caller& caller);
  VM_CValue& Element(const Operation* op, const VM_CValue& reference, int32_t distance) const;
  void Offset(const Operation* op, VM_CValue& target, const VM_CValue& reference, int32_t distance) const;
  void CallNative(const Operation* op, VM_CValue* arguments, VM_CValue& target);

  void ReserveStack(const Operation* op, VM_CValue* frame, int slotCount);
  const DecodedFunction& FunctionBehind(const Operation* op, const VM_CValue& pointer) const;
  void Delete(const Operation* op, Handle handle);
  void Print(const VM_CValue& value, const VM_CValue* frame) const;
  void Assert(const Operation* op, const VM_CValue& text) const;
  const VM_CInstruction& OriginOf(const Operation* op) const;

  [[noreturn]] void Fault(const Operation* op, const std::string& description) const;
  [[noreturn]] void FaultOfIndex(const Operation* op, int64_t index, size_t count) const;
  [[noreturn]] void FaultOfAccess(const Operation* op, const VM_CValue& reference, int32_t distance) const;
  std::string DescribePlace(const Operation* op) const;
  std::string NameOf(const DecodedFunction& function) const;

  VM_CMachine& machine_;
  ScriptLimits limits_;
  VM_CProgram program_;
  DecodedProgram decoded_;
  VM_CSourceMap sourceMap_;
  VM_CHeap heap_;
  VM_CTraceStack traceStack_;

  std::vector<VM_CValue> slots_;  // constants, globals, stack
  std::span<VM_CValue> globals_;
  std::span<VM_CValue> stack_;
  VM_CValue* top_ = nullptr;        // where the next run begins
  VM_CValue* highWater_ = nullptr;  // every slot from here on is empty
  std::vector<Caller> callers_;
  size_t callDepth_ = 0;
  int runDepth_ = 0;
  NativeFrame* native_ = nullptr;
};

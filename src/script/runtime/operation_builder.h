#pragma once

#include <vector>

#include "script/runtime/operation.h"

// Ends the decoding of a program; it never leaves the decoder.
struct UnsoundCode {};

inline void Require(bool condition) {
  if (!condition) throw UnsoundCode();
}

// Follows the stack through a function's code. Each depth has a slot of its own after the locals, but a pushed variable
// or constant is only noted: whatever pops it reads it where it is. That is what makes `a = b + 1` one operation.
class OperationBuilder {
 public:
  explicit OperationBuilder(DecodedProgram& program) : program_(program), operations_(program.operations) {}

  void BeginFunction(DecodedFunction& function);
  void SetOrigin(int instruction) { origin_ = instruction; }
  int NextOperation() const { return static_cast<int>(operations_.size()); }
  int Depth() const { return static_cast<int>(stack_.size()); }
  bool IsLinkBelowTop() const { return Depth() >= 2 && stack_[Depth() - 2].isLink; }

  void Push(Operand operand, bool isLink = false);
  void PushAsPointer(Operand operand);
  Operand Pop();
  // An operation whose `left` and `right` are the pointer on top and the distance from it.
  Operation PopAddress(Action action, Operand zero);
  // Copies what is only noted into its slot, before something happens that could change it.
  void Settle();

  // An operation without a result, which may have any effect.
  void Emit(const Operation& operation);
  // An operation with no effect but its result, which is pushed.
  void Produce(Operation operation, bool isLink = false);
  void Combine(Action action, bool swapped = false);
  void Offset();
  void Store(Operand variable, Operand value);
  void StoreAtAddress(Operand zero);
  void Call(Operation call);
  // Gives the index of the operation, whose `target` is still the instruction's.
  int Jump(Action action, int targetInstruction);

 private:
  struct Entry {
    Operand operand;
    bool isLink;
    bool needsPointerTag;
  };

  Operand SlotAt(int depth) const { return ToOperand(function_->frameSize + depth); }
  Entry PopEntry();
  void SettleEntry(int depth);
  void Append(const Operation& operation);
  // The last operation, when the value just popped is its result and can as well go elsewhere.
  Operation* ProducerOf(Operand popped);
  Operation TakeBackLast();

  DecodedProgram& program_;
  std::vector<Operation>& operations_;
  DecodedFunction* function_ = nullptr;
  int origin_ = 0;
  std::vector<Entry> stack_;
  int settledDepth_ = 0;
  bool lastProduced_ = false;
};

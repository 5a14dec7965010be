/*
 * Builds operations while keeping a model of the script's stack, where an entry names the slot
 * that holds its value. A push writes no code; Settle later moves pending values into their own
 * slots. Produce writes a result straight to the slot it belongs in, and lastProduced_ tells
 * Store, PopAddress and Jump that this newest operation can still be redirected or merged.
 * BeginFunction must come first, since it sets the function and empties the model.
 */
#include "script/runtime/operation_builder.h"

#include <algorithm>
#include <optional>

namespace {

// The one operation that compares and jumps when the comparison fails.
std::optional<Operation> JumpUnless(const Operation& test) {
  switch (test.action) {
    case Action::NotInt: return Operation{Action::JumpUnlessZero, 0, test.left};
    case Action::EqualInt: return Operation{Action::JumpIfUnequalInt, 0, test.left, test.right};
    case Action::UnequalInt: return Operation{Action::JumpIfEqualInt, 0, test.left, test.right};
    // For integers a < b fails when b <= a, so the sides swap: 5 < 3 becomes 3 <= 5, which jumps.
    case Action::LessInt: return Operation{Action::JumpIfAtMostInt, 0, test.right, test.left};
    case Action::AtMostInt: return Operation{Action::JumpIfLessInt, 0, test.right, test.left};
    case Action::LessFloat: return Operation{Action::JumpUnlessLessFloat, 0, test.left, test.right};
    case Action::AtMostFloat: return Operation{Action::JumpUnlessAtMostFloat, 0, test.left, test.right};
    default: return std::nullopt;
  }
}

}  // namespace

void OperationBuilder::BeginFunction(DecodedFunction& function) {
  function_ = &function;
  function.firstOperation = NextOperation();
  // At least one slot, since Return writes the result to the first one even without parameters.
  function.slotCount = std::max({function.frameSize, function.parameterCount, 1});
  stack_.clear();
  settledDepth_ = 0;
}

void OperationBuilder::Push(Operand operand, bool isLink) {
  stack_.push_back({.operand = operand, .isLink = isLink});
  function_->slotCount = std::max(function_->slotCount, function_->frameSize + Depth());
}

void OperationBuilder::PushAsPointer(Operand operand) {
  Push(operand);
  stack_.back().needsPointerTag = true;
}

Operand OperationBuilder::Pop() {
  // A pending tag must be put on before the operand is handed out as a value. Addresses go through
  // PopEntry instead, because an access treats whatever is not a link as a pointer.
  if (Depth() > 0 && stack_.back().needsPointerTag) SettleEntry(Depth() - 1);
  return PopEntry().operand;
}

OperationBuilder::Entry OperationBuilder::PopEntry() {
  Require(Depth() > 0);
  const Entry entry = stack_.back();
  stack_.pop_back();
  settledDepth_ = std::min(settledDepth_, Depth());
  return entry;
}

Operation OperationBuilder::PopAddress(Action action, Operand zero) {
  Operation access{.left = PopEntry().operand, .right = zero};
  const Operation* producer = ProducerOf(access.left);
  // An offset just computed is folded into the access: its base and distance replace the address
  // and `zero`, and two operations become one.
  if (producer && producer->action == Action::Offset) access = TakeBackLast();
  access.action = action;
  return access;
}

void OperationBuilder::Settle() {
  while (settledDepth_ < Depth()) SettleEntry(settledDepth_++);
}

void OperationBuilder::SettleEntry(int depth) {
  Entry& entry = stack_[depth];
  if (entry.operand == SlotAt(depth)) return;
  Append({entry.needsPointerTag ? Action::MovePointer : Action::Move, SlotAt(depth), entry.operand});
  entry = {.operand = SlotAt(depth), .isLink = entry.isLink};
}

void OperationBuilder::Append(const Operation& operation) {
  operations_.push_back(operation);
  program_.origins.push_back(origin_);
  lastProduced_ = false;
}

Operation* OperationBuilder::ProducerOf(Operand popped) {
  // To be asked after the pop, when the popped value's own slot is the one at the new depth.
  const bool found = lastProduced_ && popped == SlotAt(Depth()) && operations_.back().target == popped;
  return found ? &operations_.back() : nullptr;
}

Operation OperationBuilder::TakeBackLast() {
  const Operation last = operations_.back();
  operations_.pop_back();
  program_.origins.pop_back();
  lastProduced_ = false;
  return last;
}

void OperationBuilder::Emit(const Operation& operation) {
  // A pending entry may name a slot that this operation overwrites, so it is copied out first: a
  // pushed variable keeps its old value when the variable is then set.
  Settle();
  Append(operation);
}

void OperationBuilder::Produce(Operation operation, bool isLink) {
  operation.target = SlotAt(Depth());
  Append(operation);
  Push(operation.target, isLink);
  lastProduced_ = true;
}

void OperationBuilder::Combine(Action action, bool swapped) {
  const Operand right = Pop();
  const Operand left = Pop();
  Produce({.action = action, .left = swapped ? right : left, .right = swapped ? left : right});
}

void OperationBuilder::Offset() {
  const Operand distance = Pop();
  const Entry base = PopEntry();
  Produce({.action = Action::Offset, .left = base.operand, .right = distance}, base.isLink);
}

void OperationBuilder::Store(Operand variable, Operand value) {
  Settle();
  if (Operation* producer = ProducerOf(value)) {
    // The last operation writes to the variable directly, which saves a move. Had Settle appended
    // anything, lastProduced_ would be false.
    producer->target = variable;
    lastProduced_ = false;
  } else {
    Append({Action::Move, variable, value});
  }
}

void OperationBuilder::StoreAtAddress(Operand zero) {
  const Operand value = Pop();
  Operation store = PopAddress(Action::StoreAt, zero);
  store.target = value;
  Emit(store);
}

void OperationBuilder::Call(Operation call) {
  Settle();
  for (int argument = 0; argument < call.count; ++argument) Pop();
  // Settling put the arguments side by side: with 5 entries and 3 arguments, they begin at the
  // slot of depth 2, which also takes the result.
  call.left = SlotAt(Depth());
  Produce(call);
  // A script function leaves its result in its own first slot, wherever the caller would like it.
  lastProduced_ = call.action == Action::CallNative;
}

int OperationBuilder::Jump(Action action, int targetInstruction) {
  Operation jump{.action = action};
  if (action != Action::Jump) jump.left = Pop();
  Require(Depth() == 0);
  const Operation* test = action == Action::JumpIfZero ? ProducerOf(jump.left) : nullptr;
  if (const std::optional<Operation> fused = test ? JumpUnless(*test) : std::nullopt) {
    TakeBackLast();
    jump = *fused;
  }
  // Still the number of an instruction, whereas Execute adds a distance in operations; the index
  // returned tells which jump to complete.
  jump.target = targetInstruction;
  Append(jump);
  return NextOperation() - 1;
}

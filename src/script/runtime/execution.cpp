/*
 * Runs decoded operations in one loop. Execute enters the first function, then fetches and
 * dispatches; a script call moves the frame onto the arguments and records the caller, and Return
 * undoes both until it meets the record with a null call, which ends the run. Checks on indexes,
 * handles, steps and stack room end in Fault, which throws out of the loop. Run must have placed
 * the arguments in the frame before Execute starts.
 */
#include "script/runtime/interpreter.h"

namespace {

constexpr size_t kMaxConcatenation = 2047;

// Integers wrap around, so they are worked out in 64 bits and cut.
int32_t Wrap(int64_t number) { return static_cast<int32_t>(number); }

// The product stands in where the division is undefined in C++: by 0 it gives 0, and by -1 the
// negated number, so -2147483648 / -1 wraps to -2147483648.
int32_t Quotient(int32_t a, int32_t b) { return b == 0 || b == -1 ? Wrap(int64_t{a} * b) : a / b; }
// Any number leaves 0 by -1, yet -2147483648 % -1 is undefined in C++, so the operator is not
// asked.
int32_t Remainder(int32_t a, int32_t b) { return b == 0 || b == -1 ? 0 : a % b; }

int32_t ConvertToInt(const VM_CValue& value) {
  if (value.GetTag() == VM_TAG_FLOAT) return ToInt(value.GetFloat());
  return value.GetTag() == VM_TAG_INT ? value.GetPayload() : 0;
}

float ConvertToFloat(const VM_CValue& value) {
  if (value.GetTag() == VM_TAG_INT) return static_cast<float>(value.GetPayload());
  return value.GetTag() == VM_TAG_FLOAT ? value.GetFloat() : 0;
}

// The first text has precedence: when it has 2000 characters, 47 of the second fit, and when it
// has 2047 or more, none do.
void Concatenate(VM_CValue& target, std::string_view first, std::string_view second) {
  first = first.substr(0, kMaxConcatenation);
  target.SetConcatenation(first, second.substr(0, kMaxConcatenation - first.size()));
}

// The running function's view of the slots.
struct Slots {
  VM_CValue* stackBottom;
  VM_CValue* frame;

  VM_CValue& operator[](Operand operand) const {
    // Operands are in bytes, so finding a slot takes one addition and no multiplication. The sign
    // picks the base: one slot size below zero is the last slot under the stack, whichever
    // function runs.
    return *reinterpret_cast<VM_CValue*>(reinterpret_cast<char*>(operand < 0 ? stackBottom : frame) + operand);
  }
  int32_t Int(Operand operand) const { return (*this)[operand].GetPayload(); }
  int64_t Wide(Operand operand) const { return Int(operand); }
  float Float(Operand operand) const { return std::bit_cast<float>(Int(operand)); }
  std::string_view Text(Operand operand) const { return (*this)[operand].GetText(); }
};

}  // namespace

// Makes ready the frame of a function whose arguments already lie in its first slots, and returns
// its first operation. When either limit is met, ReserveStack raises the high-water mark or
// faults.
inline const Operation* VM_CInterpreter::Enter(const DecodedFunction& function, VM_CValue* frame,
                                               const Caller& caller) {
  const Operation* first = &decoded_.operations[function.firstOperation];
  if (function.slotCount > highWater_ - frame || callDepth_ == callers_.size()) [[unlikely]] {
    ReserveStack(caller.call, frame, function.slotCount);
  }
  // Recorded after the reservation, so that the report of an overflow names this call as its place
  // and not again among the callers.
  callers_[callDepth_++] = caller;
  // Return leaves old values behind, so locals need clearing: with 2 parameters and a frame of 5,
  // slots 2 to 4.
  for (int local = function.parameterCount; local < function.frameSize; ++local) frame[local].Clear();
  return first;
}

inline VM_CValue& VM_CInterpreter::Element(const Operation* op, const VM_CValue& reference, int32_t distance) const {
  const bool isLink = reference.GetTag() == VM_TAG_LINK;
  const std::span<VM_CValue> elements = isLink ? GetElements(reference) : heap_.Find(reference.GetPayload());
  // The distance is taken as unsigned and added in 64 bits, so one comparison catches both ends:
  // element 5 and distance -1 make 4294967300, which is out of range. No step goes backwards.
  const uint64_t index = uint64_t{reference.GetElement()} + static_cast<uint32_t>(distance);
  if (index >= elements.size()) FaultOfAccess(op, reference, distance);
  return elements[index];
}

inline void VM_CInterpreter::Offset(const Operation* op, VM_CValue& target, const VM_CValue& reference,
                                    int32_t distance) const {
  Element(op, reference, distance);
  if (reference.GetTag() != VM_TAG_LINK) {
    return target.SetPointer(reference.GetPayload(), reference.GetElement() + distance);
  }
  // An extent of 0 sets no limit and stays 0. Otherwise 10 less a distance of 3 leaves 7; the
  // check above keeps the distance below the extent, so a limited link cannot turn into an
  // unlimited one.
  const uint16_t extent = reference.GetExtent() ? reference.GetExtent() - distance : 0;
  target.SetLink(static_cast<VM_LinkKind>(reference.GetSubTag()), reference.GetPayload() + distance, extent);
}

void VM_CInterpreter::CallNative(const Operation* op, VM_CValue* arguments, VM_CValue& target) {
  const VM_CExtern& external = program_.externs[op->right];
  if (!external.callback) Fault(op, "call of the unbound extern '" + external.name + "'");

  // The native may start a run of its own, above its arguments.
  top_ = arguments + op->count;
  // Lives on the processor's stack for the length of the call, reachable through RunningNative.
  // The outer frame is kept because natives nest when one starts a run that calls another.
  NativeFrame native{.arguments = VM_Arguments(arguments, top_)};
  NativeFrame* const outer = std::exchange(native_, &native);
  // Held apart until the call is over, since the target can be the slot of the first argument.
  VM_CValue result;
  external.Invoke(machine_, op->count, arguments, result);
  native_ = outer;

  // Raised once the native has returned and native_ no longer points at the local frame, because
  // Fault throws.
  if (native.fault) Fault(op, *native.fault + " for '" + external.name + "'");
  target = std::move(result);
}

// One case for each action, in one function so that the position and the frame stay in registers.
// NOLINTNEXTLINE(readability-function-size)
void VM_CInterpreter::Execute(const DecodedFunction& function, VM_CValue* frame) {
  Slots at{stack_.data(), frame};
  // Taken jumps and script calls use up steps; the rest just goes forward. With a limit of 3, the
  // fourth faults.
  int64_t stepsLeft = limits_.stepsPerRun;
  const Operation* next = Enter(function, frame, {});
  const Operation* op = nullptr;

  const auto jumpIf = [&](bool condition) {
    if (!condition) return;
    if (--stepsLeft < 0) Fault(op, "too many steps");
    // Counted from the jump itself, so a target of 1 goes on with the operation that follows.
    next = op + op->target;
  };
  const auto call = [&](const DecodedFunction& callee) {
    if (--stepsLeft < 0) Fault(op, "too many steps");
    // Enter gets the caller's frame before it moves. The callee's frame then begins at the first
    // argument, so arguments become parameters without a copy.
    next = Enter(callee, &at[op->left], {op, at.frame});
    at.frame = &at[op->left];
  };
  const auto slotOfVariable = [&]() -> VM_CValue& {
    const int32_t index = at.Int(op->right);
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(op->count)) FaultOfIndex(op, index, op->count);
    return (&at[op->left])[index];
  };
  const auto setInt = [&](int64_t number) { at[op->target].SetInt(Wrap(number)); };
  const auto setFloat = [&](float number) { at[op->target].SetFloat(number); };

  for (;;) {
    op = next++;
    switch (op->action) {
      case Action::None: break;
      case Action::Move: at[op->target] = at[op->left]; break;
      case Action::MovePointer: at[op->target].SetPointer(at[op->left].GetHandle(), at[op->left].GetElement()); break;
      case Action::AddFrame:
        // A place in the frame turns into one counted from the bottom of the stack, which stays
        // right when the frame moves: place 3 in a frame 40 slots up gives 43.
        at[op->target].SetLink(VM_LINK_STACK, Wrap(at.Wide(op->left) + (at.frame - at.stackBottom)),
                               at[op->left].GetExtent());
        break;
      case Action::New: at[op->target].SetPointer(heap_.New(at.Int(op->left))); break;
      case Action::Delete: Delete(op, at[op->left].GetHandle()); break;
      case Action::LoadElement: at[op->target] = slotOfVariable(); break;
      case Action::StoreElement: slotOfVariable() = at[op->target]; break;
      case Action::Offset: Offset(op, at[op->target], at[op->left], at.Int(op->right)); break;
      case Action::LoadAt: at[op->target] = Element(op, at[op->left], at.Int(op->right)); break;
      case Action::StoreAt: Element(op, at[op->left], at.Int(op->right)) = at[op->target]; break;

      case Action::Call: call(decoded_.functions[op->right]); break;
      case Action::CallPointer: call(FunctionBehind(op, at[op->right])); break;
      case Action::CallNative: CallNative(op, &at[op->left], at[op->target]); break;
      // The result goes to the callee's first slot, which is the caller's first argument slot. For
      // the function that began the run, that is where Run picks it up.
      case Action::Return: {
        *at.frame = at[op->left];
        const Caller& caller = callers_[--callDepth_];
        if (!caller.call) return;
        next = caller.call + 1;
        at.frame = caller.frame;
        break;
      }

      case Action::Jump: jumpIf(true); break;
      case Action::JumpIfZero: jumpIf(at.Int(op->left) == 0); break;
      case Action::JumpUnlessZero: jumpIf(at.Int(op->left) != 0); break;
      case Action::JumpIfEqualInt: jumpIf(at.Int(op->left) == at.Int(op->right)); break;
      case Action::JumpIfUnequalInt: jumpIf(at.Int(op->left) != at.Int(op->right)); break;
      case Action::JumpIfLessInt: jumpIf(at.Int(op->left) < at.Int(op->right)); break;
      case Action::JumpIfAtMostInt: jumpIf(at.Int(op->left) <= at.Int(op->right)); break;
      // Negated rather than turned round: with a NaN, a < b and b <= a are both false, and the
      // jump must still be taken.
      case Action::JumpUnlessLessFloat: jumpIf(!(at.Float(op->left) < at.Float(op->right))); break;
      case Action::JumpUnlessAtMostFloat: jumpIf(!(at.Float(op->left) <= at.Float(op->right))); break;

      case Action::AddInt: setInt(at.Wide(op->left) + at.Int(op->right)); break;
      case Action::SubtractInt: setInt(at.Wide(op->left) - at.Int(op->right)); break;
      case Action::MultiplyInt: setInt(at.Wide(op->left) * at.Int(op->right)); break;
      case Action::DivideInt: setInt(Quotient(at.Int(op->left), at.Int(op->right))); break;
      case Action::Remainder: setInt(Remainder(at.Int(op->left), at.Int(op->right))); break;
      case Action::NegateInt: setInt(-at.Wide(op->left)); break;
      case Action::AddFloat: setFloat(at.Float(op->left) + at.Float(op->right)); break;
      case Action::SubtractFloat: setFloat(at.Float(op->left) - at.Float(op->right)); break;
      case Action::MultiplyFloat: setFloat(at.Float(op->left) * at.Float(op->right)); break;
      case Action::DivideFloat: setFloat(at.Float(op->left) / at.Float(op->right)); break;
      case Action::NegateFloat: setFloat(-at.Float(op->left)); break;
      case Action::ToInt: setInt(ConvertToInt(at[op->left])); break;
      case Action::ToFloat: setFloat(ConvertToFloat(at[op->left])); break;
      case Action::Concatenate: Concatenate(at[op->target], at.Text(op->left), at.Text(op->right)); break;

      case Action::EqualInt: setInt(at.Int(op->left) == at.Int(op->right)); break;
      case Action::UnequalInt: setInt(at.Int(op->left) != at.Int(op->right)); break;
      case Action::LessInt: setInt(at.Int(op->left) < at.Int(op->right)); break;
      case Action::AtMostInt: setInt(at.Int(op->left) <= at.Int(op->right)); break;
      case Action::EqualFloat: setInt(at.Float(op->left) == at.Float(op->right)); break;
      case Action::UnequalFloat: setInt(at.Float(op->left) != at.Float(op->right)); break;
      case Action::LessFloat: setInt(at.Float(op->left) < at.Float(op->right)); break;
      case Action::AtMostFloat: setInt(at.Float(op->left) <= at.Float(op->right)); break;
      case Action::EqualText: setInt(at.Text(op->left) == at.Text(op->right)); break;
      case Action::UnequalText: setInt(at.Text(op->left) != at.Text(op->right)); break;
      case Action::LessText: setInt(at.Text(op->left) < at.Text(op->right)); break;
      case Action::AtMostText: setInt(at.Text(op->left) <= at.Text(op->right)); break;

      case Action::NotInt: setInt(at.Int(op->left) == 0); break;
      // Compares numbers, not bits: -0.0 counts as zero here, while NotInt on the same slot would
      // not see a zero.
      case Action::NotFloat: setInt(at.Float(op->left) == 0); break;
      // Both sides were worked out by earlier operations, so the shortcut of || skips no script
      // code.
      case Action::Either: setInt(at.Int(op->left) || at.Int(op->right)); break;
      case Action::Both: setInt(at.Int(op->left) && at.Int(op->right)); break;
      case Action::BitNot: setInt(~at.Int(op->left)); break;
      case Action::BitOr: setInt(at.Int(op->left) | at.Int(op->right)); break;
      case Action::BitAnd: setInt(at.Int(op->left) & at.Int(op->right)); break;
      case Action::BitXor: setInt(at.Int(op->left) ^ at.Int(op->right)); break;

      case Action::Print: Print(at[op->left], at.frame); break;
      case Action::Assert: Assert(op, at[op->left]); break;
      case Action::Trace: traceStack_.Execute(OriginOf(op), program_.strings, at.frame, &at[op->left]); break;
    }
  }
}

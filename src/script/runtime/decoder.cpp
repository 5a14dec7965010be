#include "script/runtime/decoder.h"

#include <algorithm>

#include "script/program.h"
#include "script/runtime/operation_builder.h"

namespace {

enum class Shape { Unary, Binary, Swapped, Consume, Debug, Special };

struct Rule {
  Shape shape;
  Action action;
};

#define VM_OPCODE_RULE(name, shape, action) {Shape::shape, Action::action},
constexpr Rule kRules[] = {{Shape::Special, Action::None}, VM_OPCODES(VM_OPCODE_RULE)};
#undef VM_OPCODE_RULE

// The call's two links lie between a function's locals and its intermediate results only in the stack code's view of
// things; the interpreter keeps them elsewhere, and no reference may name them.
class Decoder {
 public:
  explicit Decoder(const VM_CProgram& program)
      : program_(program),
        code_(program.code),
        builder_(decoded_),
        zero_(AddConstant(VM_CValue(0))),
        empty_(AddConstant(VM_CValue())),
        texts_(program.strings.Count()),
        labels_(code_.size(), kNoLabel) {}

  DecodedProgram Decode() {
    FindFunctions();
    for (DecodedFunction& function : decoded_.functions) DecodeFunction(function);
    for (const VM_CInterface& interface : program_.interfaces) {
      for (const VM_CFunction& function : interface.functions) {
        Require(function.entry == 0 || decoded_.FindFunction(function.entry));
      }
    }
    return std::move(decoded_);
  }

 private:
  static constexpr int kNoLabel = -1;

  // The slots that a reference may reach, from the one it names.
  struct Variable {
    Operand first;
    int extent;
  };

  int EndOf(const DecodedFunction& function) const {
    return &function == &decoded_.functions.back() ? static_cast<int>(code_.size()) : (&function + 1)->entry;
  }

  void FindFunctions() {
    decoded_.functionAt.assign(code_.size(), DecodedProgram::kNoFunction);
    for (int index = 1; index < std::ssize(code_); ++index) {
      if (code_[index].opcode != VM_OP_ENTER) continue;
      decoded_.functionAt[index] = static_cast<int>(decoded_.functions.size());
      decoded_.functions.push_back({.entry = index});
    }
    // Only the return instructions know the size of the frame.
    for (DecodedFunction& function : decoded_.functions) {
      const auto end = code_.begin() + EndOf(function);
      const auto exit = std::find_if(code_.begin() + function.entry, end, [](const VM_CInstruction& instruction) {
        return instruction.opcode == VM_OP_RET || instruction.opcode == VM_OP_RETVAL;
      });
      Require(exit != end && exit->payload >= 0 && exit->payload <= VM_CProgram::kMaxSlots);
      const int locals = code_[function.entry].payload;
      Require(locals >= -UINT16_MAX && locals <= exit->payload);
      function.frameSize = exit->payload;
      function.parameterCount = function.frameSize - locals;
    }
  }

  void DecodeFunction(DecodedFunction& function) {
    function_ = &function;
    jumps_.clear();
    builder_.BeginFunction(function);
    const int end = EndOf(function);
    for (int index = function.entry + 1; index < end; ++index) {
      if (builder_.Depth() == 0) labels_[index] = builder_.NextOperation();
      builder_.SetOrigin(index);
      DecodeInstruction(code_[index]);
    }
    builder_.Emit({.action = Action::Return, .left = empty_});

    for (const int jump : jumps_) {
      Operand& target = decoded_.operations[jump].target;
      Require(target > function.entry && target < end && labels_[target] != kNoLabel);
      target = labels_[target] - jump;
    }
  }

  void DecodeInstruction(const VM_CInstruction& instruction) {
    if (instruction.opcode >= std::size(kRules)) return;
    const Rule rule = kRules[instruction.opcode];
    switch (rule.shape) {
      case Shape::Unary: return builder_.Produce({.action = rule.action, .left = builder_.Pop()});
      case Shape::Binary: return builder_.Combine(rule.action);
      case Shape::Swapped: return builder_.Combine(rule.action, /*swapped=*/true);
      case Shape::Consume: return builder_.Emit({.action = rule.action, .left = builder_.Pop()});
      case Shape::Debug: return builder_.Emit({.action = rule.action, .left = ToOperand(function_->parameterCount)});
      case Shape::Special: return DecodeSpecial(instruction, rule.action);
    }
  }

  void DecodeSpecial(const VM_CInstruction& instruction, Action action) {
    switch (instruction.opcode) {
      case VM_OP_POP: builder_.Pop(); return;
      case VM_OP_PUSHVAR: return builder_.Push(Resolve(instruction).first);
      case VM_OP_PUSHPTR: return builder_.PushAsPointer(Resolve(instruction).first);
      case VM_OP_PUSHCONST: return builder_.Push(ConstantOf(instruction), instruction.tag == VM_TAG_LINK);
      case VM_OP_PUSHSTR: return builder_.Push(Text(instruction.payload));
      case VM_OP_PUSHCODE: return builder_.Push(Link(VM_LINK_CODE, instruction.payload, 0));
      case VM_OP_NEW: return builder_.Produce({.action = action, .left = AddConstant(VM_CValue(instruction.payload))});
      case VM_OP_ADDFRAME: return builder_.Produce({.action = action, .left = builder_.Pop()}, /*isLink=*/true);
      case VM_OP_ADDI: return builder_.IsLinkBelowTop() ? builder_.Offset() : builder_.Combine(action);
      case VM_OP_PTRADD: return builder_.Offset();
      case VM_OP_DEREF: return builder_.Produce(builder_.PopAddress(action, zero_));
      case VM_OP_STORE: return DecodeStore(instruction);
      case VM_OP_STOREPTR: return builder_.StoreAtAddress(zero_);
      case VM_OP_LOADELEM:
      case VM_OP_STOREELEM: return DecodeElementAccess(instruction, action);
      case VM_OP_CALL:
      case VM_OP_CALLPTR:
      case VM_OP_CALLEXT: return DecodeCall(instruction, action);
      case VM_OP_RET:
      case VM_OP_RETVAL:
        Require(instruction.payload == function_->frameSize);
        return builder_.Emit({.action = action, .left = instruction.opcode == VM_OP_RET ? empty_ : builder_.Pop()});
      case VM_OP_JMP:
      case VM_OP_JZ:
      case VM_OP_JNZ: return jumps_.push_back(builder_.Jump(action, instruction.payload));
      default: return;
    }
  }

  static bool NamesSlot(const VM_CInstruction& instruction) {
    return instruction.tag == VM_TAG_LINK && instruction.subTag != VM_LINK_CODE;
  }

  void DecodeStore(const VM_CInstruction& instruction) {
    const Operand value = builder_.Pop();
    if (NamesSlot(instruction)) builder_.Store(Resolve(instruction).first, value);
  }

  void DecodeElementAccess(const VM_CInstruction& instruction, Action action) {
    Require(NamesSlot(instruction));
    const Variable variable = Resolve(instruction);
    Operation operation{.action = action, .left = variable.first, .count = variable.extent};
    if (action == Action::StoreElement) operation.target = builder_.Pop();
    operation.right = builder_.Pop();
    return action == Action::StoreElement ? builder_.Emit(operation) : builder_.Produce(operation);
  }

  void DecodeCall(const VM_CInstruction& instruction, Action action) {
    Operation call{.action = action, .right = instruction.payload, .count = instruction.capacity};
    if (action == Action::CallPointer) {
      call.right = Resolve(instruction).first;
    } else if (action == Action::CallNative) {
      Require(IsIndexOf(instruction.payload, program_.externs));
    } else {
      const DecodedFunction* callee = decoded_.FindFunction(instruction.payload);
      Require(callee && callee->parameterCount == call.count);
      call.right = decoded_.functionAt[instruction.payload];
    }
    builder_.Call(call);
  }

  Variable Resolve(const VM_CInstruction& instruction) {
    if (!NamesSlot(instruction)) return {ConstantOf(instruction), 1};
    const auto within = [&](int64_t slot, int firstSlot, int slotCount) {
      Require(slot >= 0 && slot < slotCount);
      const int index = static_cast<int>(slot);
      const int size = instruction.capacity ? instruction.capacity : slotCount;
      return Variable{ToOperand(firstSlot + index), std::min(size, slotCount - index)};
    };
    if (instruction.subTag == VM_LINK_GLOBAL) return within(instruction.payload, -GlobalCount(), GlobalCount());
    if (instruction.subTag == VM_LINK_FRAME) return within(instruction.payload, 0, function_->frameSize);
    Require(instruction.subTag == VM_LINK_STACK);
    builder_.Settle();
    return within(int64_t{builder_.Depth()} + instruction.payload, function_->frameSize, builder_.Depth());
  }

  Operand ConstantOf(const VM_CInstruction& instruction) {
    switch (instruction.tag) {
      case VM_TAG_NONE: return empty_;
      case VM_TAG_INT: return AddConstant(VM_CValue(instruction.payload));
      case VM_TAG_FLOAT: return AddConstant(VM_CValue(std::bit_cast<float>(instruction.payload)));
      default:
        Require(instruction.tag == VM_TAG_LINK && instruction.subTag <= VM_LINK_CODE);
        return Link(static_cast<VM_LinkKind>(instruction.subTag), instruction.payload, instruction.capacity);
    }
  }

  Operand Link(VM_LinkKind kind, int32_t index, uint16_t extent) {
    VM_CValue link;
    link.SetLink(kind, index, extent);
    return AddConstant(link);
  }

  Operand Text(int index) {
    Require(IsIndexOf(index, texts_));
    if (!texts_[index]) texts_[index] = AddConstant(VM_CValue(program_.strings.Get(index)));
    return texts_[index];
  }

  Operand AddConstant(const VM_CValue& value) {
    decoded_.constants.push_back(value);
    return ToOperand(-GlobalCount() - static_cast<int>(decoded_.constants.size()));
  }

  int GlobalCount() const { return static_cast<int>(program_.globals.size()); }

  const VM_CProgram& program_;
  const std::vector<VM_CInstruction>& code_;
  DecodedProgram decoded_;
  OperationBuilder builder_;
  Operand zero_;
  Operand empty_;
  std::vector<Operand> texts_;
  std::vector<int> labels_;  // for each instruction that finds the stack empty, its first operation
  const DecodedFunction* function_ = nullptr;
  std::vector<int> jumps_;
};

}  // namespace

std::optional<DecodedProgram> DecodeProgram(const VM_CProgram& program) {
  try {
    return Decoder(program).Decode();
  } catch (const UnsoundCode&) {
    return std::nullopt;
  }
}

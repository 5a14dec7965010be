/*
 * Loads a program and runs its functions on one array of slots. Run marks the state of the stack,
 * reserves and fills a frame, hands over to Execute and puts the marks back, whether the run
 * returned or faulted. Fault logs the place and the callers, then throws Abandon, which the
 * innermost Run catches. Load must have succeeded before a run, for it sets up the slots that top_
 * and the spans point into.
 */
#include "script/runtime/interpreter.h"

#include <algorithm>

#include "core/log.h"
#include "script/runtime/decoder.h"

namespace {

// Runs inside runs use the processor's own stack.
constexpr int kMaxRunDepth = 512;
constexpr size_t kCallersInReport = 6;

}  // namespace

bool VM_CInterpreter::Load(VM_CProgram program) {
  if (program.interfaces.empty() || std::ssize(program.code) > limits_.codeCapacity ||
      std::ssize(program.globals) > limits_.globalsCapacity) {
    return false;
  }
  std::optional<DecodedProgram> decoded = DecodeProgram(program);
  if (!decoded) return false;
  // Nothing is changed before this point, so a program that fails to load leaves the former one in
  // place.
  program_ = std::move(program);
  decoded_ = std::move(*decoded);

  // Constants go in backwards, so that the first lies next to the globals: constants a, b and
  // globals g, h give b, a, g, h and then the stack.
  slots_.assign(decoded_.constants.rbegin(), decoded_.constants.rend());
  slots_.insert(slots_.end(), program_.globals.begin(), program_.globals.end());
  slots_.resize(slots_.size() + limits_.stackSize);
  globals_ = std::span(slots_).subspan(decoded_.constants.size(), program_.globals.size());
  stack_ = std::span(slots_).last(limits_.stackSize);
  top_ = highWater_ = stack_.data();
  // The size of this list caps the call depth: 1000 stack slots allow 500 records.
  callers_.resize(limits_.stackSize / 2);
  return true;
}

std::optional<VM_CValue> VM_CInterpreter::Run(int32_t entry, VM_Arguments arguments) {
  VM_CValue* const frame = top_;
  VM_CValue* const highWater = highWater_;
  const size_t callDepth = callDepth_;
  const size_t traceDepth = traceStack_.Depth();
  ++runDepth_;

  std::optional<VM_CValue> result;
  try {
    const DecodedFunction* function = decoded_.FindFunction(entry);
    if (!function) Fault(nullptr, "call of a function without a body");
    const Operation* first = &decoded_.operations[function->firstOperation];
    if (runDepth_ > kMaxRunDepth) Fault(first, "stack overflow");
    // Comes before the arguments are written, or they could land past the end of the stack.
    // Missing arguments become empty values below, and surplus ones are dropped.
    ReserveStack(first, frame, function->slotCount);
    for (int index = 0; index < function->parameterCount; ++index) {
      frame[index] = IsIndexOf(index, arguments) ? arguments[index] : VM_CValue();
    }
    Execute(*function, frame);
    result = std::move(*frame);
  } catch (const Abandon&) {
    traceStack_.Unwind(traceDepth);
  }

  // Returning clears nothing, so the texts that the run left behind go now.
  for (VM_CValue* slot = frame; slot < highWater_; ++slot) slot->Clear();
  --runDepth_;
  callDepth_ = callDepth;
  // Must follow the clearing, which needs the mark that this run reached.
  highWater_ = highWater;
  top_ = frame;
  return result;
}

void VM_CInterpreter::ReserveStack(const Operation* op, VM_CValue* frame, int slotCount) {
  // Compares counts instead of forming a pointer past the stack: with 100 slots and a frame at 95,
  // a need of 6 exceeds the 5 left.
  if (slotCount > stack_.data() + stack_.size() - frame || callDepth_ == callers_.size()) Fault(op, "stack overflow");
  highWater_ = std::max(highWater_, frame + slotCount);
}

// Gives the slots from the one referred to up to the end of its array, of the globals or of the
// used stack, cut to the extent if there is one. With 10 globals, a link to 8 with an extent of 5
// yields 2 slots. A start beyond the end, or a kind of link not handled here, yields none.
std::span<VM_CValue> VM_CInterpreter::GetElements(const VM_CValue& reference) const {
  const auto from = [](std::span<VM_CValue> slots, uint32_t first) {
    return slots.subspan(std::min<size_t>(first, slots.size()));
  };
  if (reference.GetTag() != VM_TAG_LINK) return from(heap_.Find(reference.GetHandle()), reference.GetElement());

  std::span<VM_CValue> slots;
  if (reference.GetSubTag() == VM_LINK_GLOBAL) slots = from(globals_, reference.GetPayload());
  if (reference.GetSubTag() == VM_LINK_STACK) slots = from({stack_.data(), highWater_}, reference.GetPayload());
  return reference.GetExtent() ? slots.first(std::min<size_t>(reference.GetExtent(), slots.size())) : slots;
}

const DecodedFunction& VM_CInterpreter::FunctionBehind(const Operation* op, const VM_CValue& pointer) const {
  const DecodedFunction* function = decoded_.FindFunction(pointer.GetPayload());
  if (!function) Fault(op, "call of a null function pointer or of a function without a body");
  if (function->parameterCount != op->count) Fault(op, "wrong number of arguments for " + NameOf(*function));
  return *function;
}

void VM_CInterpreter::Delete(const Operation* op, Handle handle) {
  // Deleting null does nothing, but deleting the same handle twice faults.
  if (handle && !heap_.Delete(handle)) Fault(op, "delete of a deleted or native object");
}

void VM_CInterpreter::Print(const VM_CValue& value, const VM_CValue* frame) const {
  VM_CValue shown = value;
  if (shown.GetTag() == VM_TAG_LINK && shown.GetSubTag() == VM_LINK_FRAME) {
    // GetElements does not resolve frame links, so the copy is first turned into a stack link.
    shown.SetLink(VM_LINK_STACK, static_cast<int32_t>(shown.GetPayload() + (frame - stack_.data())));
  }
  if (shown.GetTag() == VM_TAG_LINK && !GetElements(shown).empty()) shown = GetElements(shown).front();

  if (shown.GetTag() == VM_TAG_STRING) LogPrintf("Sortie: %s\n", shown.GetString());
  if (shown.GetTag() == VM_TAG_INT) LogPrintf("Sortie: %d\n", shown.GetInt());
  if (shown.GetTag() == VM_TAG_FLOAT) LogPrintf("Sortie: %f\n", shown.GetFloat());
}

void VM_CInterpreter::Assert(const Operation* op, const VM_CValue& text) const {
  const VM_CInstruction& origin = OriginOf(op);
  LogSourceError(origin.payload, program_.strings.Get(origin.capacity), "vm assert", text.GetString());
}

const VM_CInstruction& VM_CInterpreter::OriginOf(const Operation* op) const {
  return program_.code[decoded_.origins[op - decoded_.operations.data()]];
}

void VM_CInterpreter::Fault(const Operation* op, const std::string& description) const {
  std::string line = "script fault: " + description;
  if (op) line += " in " + DescribePlace(op);
  size_t shown = 0;
  // Innermost first. Records that began a run have no call and are passed over without using up
  // the limit, so the list goes on into the runs outside this one.
  for (size_t depth = callDepth_; depth > 0 && shown < kCallersInReport; --depth) {
    if (!callers_[depth - 1].call) continue;
    line += ", from " + DescribePlace(callers_[depth - 1].call);
    ++shown;
  }
  LogNotice("%s\n", line.c_str());
  throw Abandon();
}

void VM_CInterpreter::FaultOfIndex(const Operation* op, int64_t index, size_t count) const {
  Fault(op, FormatText("index %lld out of range (%zu slots)", static_cast<long long>(index), count));
}

void VM_CInterpreter::FaultOfAccess(const Operation* op, const VM_CValue& reference, int32_t distance) const {
  const Handle handle = reference.GetHandle();
  if (reference.GetTag() == VM_TAG_LINK || heap_.Holds(handle)) {
    FaultOfIndex(op, distance, GetElements(reference).size());
  }
  Fault(op, handle ? "access to a deleted or native object" : "access to a null object");
}

std::string VM_CInterpreter::DescribePlace(const Operation* op) const {
  const int instruction = static_cast<int>(&OriginOf(op) - program_.code.data());
  // Walks back to the nearest entry: with functions at 0 and 40, instruction 57 belongs to the one
  // at 40. This relies on a function beginning at or before the instruction.
  int entry = instruction;
  while (!decoded_.FindFunction(entry)) --entry;
  std::string name = NameOf(*decoded_.FindFunction(entry));
  if (!IsIndexOf(instruction, sourceMap_.positions)) return name;
  const VM_CSourceMap::Position position = sourceMap_.positions[instruction];
  return FormatText("%s at %s(%d)", name.c_str(), program_.strings.Get(position.file), position.line);
}

std::string VM_CInterpreter::NameOf(const DecodedFunction& function) const {
  const auto known = sourceMap_.functionNames.find(function.entry);
  if (known != sourceMap_.functionNames.end()) return known->second;
  for (const VM_CInterface& interface : program_.interfaces) {
    for (const VM_CFunction& offered : interface.functions) {
      if (offered.entry == function.entry) return interface.name + "." + offered.name;
    }
  }
  return FormatText("function %d", function.entry);
}

/*
 * Collects instructions, globals, externs and interfaces into a program, with a source position
 * for each instruction. A function can be used before its address or frame size is known, so such
 * a use is noted as a pointer to the symbol and an index. LinkProgram then runs once, after
 * parsing, and fills the noted places from the symbols as they stand at that time.
 */
#include "script/compiler/emitter.h"

#include "platform/files.h"

namespace {

constexpr int kExportInterface = 0;

// A size that does not fit goes as 0, which the machine reads as unknown.
uint16_t ToCapacity(int number) { return number <= UINT16_MAX ? number : 0; }

int EntryOf(const VM_CSymbol& function) { return function.assigned ? function.slot : 0; }

}  // namespace

VM_CEmitter::VM_CEmitter() {
  // Takes index 0, so that no real instruction has it. Emit's 0 for nothing emitted and EntryOf's
  // 0 for no body rely on this.
  Emit(VM_OP_NONE);
  // Has to be the first interface added, to get the index kExportInterface.
  AddInterface("<export>");
}

int VM_CEmitter::Emit(const VM_CInstruction& instruction) {
  if (!emitting_) return 0;
  // Code and positions grow together, since LinkProgram finds an instruction's position by its
  // index.
  program_.code.push_back(instruction);
  sourceMap_.positions.push_back(position_);
  return NextInstruction() - 1;
}

int VM_CEmitter::EmitPair(VM_Opcode opcode, int32_t first, int second) {
  return Emit({.opcode = opcode, .payload = first, .capacity = ToCapacity(second)});
}

int VM_CEmitter::EmitString(VM_Opcode opcode, std::string_view text) {
  // Tests emitting_ itself, so that the text of code that is not emitted stays out of the string
  // table.
  return emitting_ ? EmitInt(opcode, program_.strings.Add(text)) : 0;
}

int VM_CEmitter::EmitConst(const VM_CValue& value) {
  if (value.GetTag() == VM_TAG_LINK) {
    return Emit({VM_OP_PUSHCONST, value.GetPayload(), VM_TAG_LINK, value.GetSubTag(), value.GetExtent()});
  }
  return Emit({VM_OP_PUSHCONST, value.GetPayload(), value.GetTag(), VM_CValue().GetSubTag()});
}

int VM_CEmitter::EmitSymbol(VM_Opcode opcode, const VM_CSymbol& variable, int capacity) {
  // The number of the symbol's kind goes out as the sub tag of the link, so renumbering SymbolKind
  // changes the emitted code.
  return Emit({opcode, variable.slot, VM_TAG_LINK, static_cast<uint8_t>(variable.kind), ToCapacity(capacity)});
}

void VM_CEmitter::EmitFunction(VM_Opcode opcode, const VM_CSymbol& function, int parameterCount) {
  VM_CInstruction instruction{.opcode = opcode, .capacity = ToCapacity(parameterCount)};
  if (opcode == VM_OP_PUSHCONST) {
    instruction.tag = VM_TAG_LINK;
    instruction.subTag = VM_LINK_CODE;
  }
  // With emission off there is no instruction to complete, so no use is noted.
  if (const int index = Emit(instruction)) usesInCode_.push_back({&function, index});
}

void VM_CEmitter::PatchJump(int jump) {
  if (jump) program_.code[jump].payload = NextInstruction();
}

int VM_CEmitter::AllocGlobals(int count) {
  const int first = GlobalCount();
  program_.globals.resize(first + count);
  return first;
}

void VM_CEmitter::SetGlobalInitial(const VM_CSymbol& variable, const VM_CSymbol& function) {
  usesInGlobals_.push_back({&function, variable.slot});
}

int VM_CEmitter::AddSourceFile(std::string_view path) {
  // Paths such as /a, \a and c:a count as absolute; others are put under the working directory.
  const bool isAbsolute = path.starts_with('/') || path.starts_with('\\') || (path.size() > 1 && path[1] == ':');
  return program_.strings.Add(isAbsolute ? std::string(path) : platform::WorkingDirectory() + "/" + std::string(path));
}

int VM_CEmitter::AddExtern(const std::string& name, int argumentCount) {
  program_.externs.push_back({name, argumentCount});
  return static_cast<int>(program_.externs.size()) - 1;
}

int VM_CEmitter::AddInterface(const std::string& name) {
  program_.interfaces.push_back({name});
  return static_cast<int>(program_.interfaces.size()) - 1;
}

void VM_CEmitter::AddFunction(int interface, const VM_CSymbol& function, VM_CFunction offered) {
  std::vector<VM_CFunction>& functions = program_.interfaces[interface].functions;
  usesInInterfaces_.push_back({&function, static_cast<int>(functions.size()), interface});
  functions.push_back(std::move(offered));
}

void VM_CEmitter::ExportFunction(const VM_CSymbol& function, const std::vector<int32_t>& parameterTypes) {
  // A prototype and its body may both say export and still give one entry.
  if (program_.interfaces[kExportInterface].FindFunction(function.name)) return;
  AddFunction(kExportInterface, function, {.name = function.name, .parameterTypes = parameterTypes});
}

std::optional<VM_CEmitter::MissingBody> VM_CEmitter::LinkProgram() {
  for (const FunctionUse& use : usesInCode_) {
    const VM_CSymbol& function = *use.function;
    VM_CInstruction& instruction = program_.code[use.index];
    switch (instruction.opcode) {
      case VM_OP_ENTER:
        // Until now capacity has carried the parameter count. With 2 parameters and a final
        // frameSize of 5, ENTER gets 3 and capacity is cleared, so a second run would wrongly get
        // 5.
        instruction.payload = function.frameSize - std::exchange(instruction.capacity, 0);
        sourceMap_.functionNames[use.index] = function.name;
        break;
      case VM_OP_RET:
      // These get the whole frame, parameters included: 5 in the same example.
      case VM_OP_RETVAL: instruction.payload = function.frameSize; break;
      case VM_OP_PUSHCODE: instruction.capacity = ToCapacity(function.frameSize); [[fallthrough]];
      default: instruction.payload = EntryOf(function);
    }
    // Only a direct call insists on a body. Other uses of a function without one get 0 as its
    // entry.
    if (instruction.opcode == VM_OP_CALL && !function.assigned) {
      return MissingBody{&function, sourceMap_.positions[use.index]};
    }
  }
  for (const FunctionUse& use : usesInGlobals_) {
    program_.globals[use.index].SetLink(VM_LINK_CODE, EntryOf(*use.function));
  }
  for (const FunctionUse& use : usesInInterfaces_) {
    program_.interfaces[use.interface].functions[use.index].entry = EntryOf(*use.function);
  }
  return std::nullopt;
}

/*
 * Compiles declarations of globals, locals and members. ParseVar enters each name in the scope,
 * ParseDimension settles its array form, AllocateSlots gives it a place, and ParseInitialValue
 * handles what follows an '='. A global's initial value is recorded through the emitter, while a
 * local's is pushed and stored by code that runs at the declaration.
 */
#include "script/compiler/compiler.h"

// From the type's name on. With an owner, these are the members of a structure or a class.
void VM_CCompiler::ParseVar(VM_CScope& scope, VM_CType* owner) {
  const int typeId = ExpectType("Expecting a type name, got '%s'.").id;
  do {
    Require(TokenType::Identifier, "expecting an identifier instead of '%s'.");
    // Members count as Frame, because their slots are relative to their owner.
    const SymbolKind kind = owner || function_ ? SymbolKind::Frame : SymbolKind::Global;
    VM_CSymbol* variable = scope.Insert({.name = token_.text, .kind = kind, .typeId = typeId});
    if (!variable) CompileError("%s function or variable already defined with that name.", token_.text);
    Advance();
    if (Accept(TokenType::OpenBracket)) ParseDimension(*variable);
    // Comes after the dimension, which decides the size, and before the initial value, which needs
    // the slot.
    AllocateSlots(*variable, owner);
    if (!owner && Accept(TokenType::Assign)) ParseInitialValue(*variable, scope);
  } while (Accept(TokenType::Comma));
  Expect(TokenType::Semicolon, "expecting an indentifier list instead of '%s' (check your variables declarations).");
}

void VM_CCompiler::ParseDimension(VM_CSymbol& variable) {
  if (Accept(TokenType::CloseBracket)) {
    // Empty brackets make a dynamic array, marked by the negative id, and leave the dimension at
    // 0.
    variable.typeId = -variable.typeId;
    return;
  }
  if (!At(TokenType::Integer) || NumberOfToken().GetInt() <= 0) CompileError("incorrect array declaration.");
  variable.dimension = NumberOfToken().GetInt();
  Advance();
  Expect(TokenType::CloseBracket, "expecting a closing bracket (']') instead of '%s' .");
}

void VM_CCompiler::AllocateSlots(VM_CSymbol& variable, VM_CType* owner) {
  // Computed in 64 bits, as 3 slots times a dimension of 1000000000 would overflow an int. The
  // limits are checked before the size is narrowed again.
  const int64_t size = int64_t{TypeOf(variable.typeId).GetSize()} * std::max(variable.dimension, 1);
  if (variable.kind == SymbolKind::Global) {
    if (emitter_.GlobalCount() + size > options_.limits.globalsCapacity) CompileError("too many globals.");
    variable.slot = emitter_.AllocGlobals(static_cast<int>(size));
  } else {
    // Slots are handed out in order and not given back when a block ends. An int, an int[4] and a
    // float in a new frame get slots 0, 1 and 5, and leave 6 in use.
    int& used = owner ? owner->memberSlots : function_->frameSize;
    if (used + size > VM_CProgram::kMaxSlots) CompileError("'%s' is too large.", variable.name);
    variable.slot = used;
    used += static_cast<int>(size);
  }
  variable.frameSize = static_cast<int>(size);
}

void VM_CCompiler::ParseInitialValue(VM_CSymbol& variable, VM_CScope& scope) {
  variable.assigned = true;
  const bool isGlobal = variable.kind == SymbolKind::Global;
  if (variable.typeId == kStringType) {
    if (isGlobal) emitter_.SetGlobalInitial(variable, VM_CValue(token_.text));
    if (!isGlobal) emitter_.EmitString(VM_OP_PUSHSTR, token_.text);
    Advance();
  } else if (variable.typeId == kIntType || variable.typeId == kFloatType) {
    const VM_CValue number = ParseInitialNumber(variable.typeId);
    if (isGlobal) emitter_.SetGlobalInitial(variable, number);
    if (!isGlobal) emitter_.EmitConst(number);
  } else {
    ParseInitialFunction(variable, scope);
  }
  // Each branch above has pushed exactly one value for a local, which this takes into its slot.
  if (!isGlobal) emitter_.EmitSymbol(VM_OP_STORE, variable);
}

VM_CValue VM_CCompiler::ParseInitialNumber(int typeId) {
  const bool negative = Accept(TokenType::Minus);
  const bool isLiteral = At(TokenType::Integer) || At(TokenType::Float);
  // A minus may stand only before a numeric literal, not before true, false or a character.
  if (negative && !isLiteral) CompileError("expecting a number, not '%s'.", token_.text);
  if (!isLiteral && !At(TokenType::True) && !At(TokenType::False)) {
    Require(TokenType::Character, "Expecting a valid initial value, not '%s'.");
  }
  // Index 1 skips the opening quote, so 'A' gives 65. The cast to uint8_t keeps bytes above 127
  // from turning negative.
  VM_CValue value = At(TokenType::Character) ? VM_CValue(static_cast<uint8_t>(token_.text[1])) : NumberOfToken();
  Advance();

  if (value.GetTag() == VM_TAG_FLOAT) {
    value.SetNumber(typeId, negative ? -value.GetFloat() : value.GetFloat());
    return value;
  }
  // An int does not pass through a float, which has too few digits for a colour or a price.
  const int64_t number = negative ? -int64_t{value.GetInt()} : value.GetInt();
  // For example, 16777217 would come back from a float as 16777216.
  return typeId == kIntType ? VM_CValue(static_cast<int32_t>(number)) : VM_CValue(static_cast<float>(number));
}

void VM_CCompiler::ParseInitialFunction(const VM_CSymbol& variable, VM_CScope& scope) {
  if (!IsOfKind(variable.typeId, VM_TypeKind::Function)) CompileError("This identifer isn't a function pointer.");
  const VM_CSymbol& function = ExpectSymbol(scope, "'%s' is not declared!");
  const VM_CType& type = TypeOf(variable.typeId);
  // Requires the same return type and the same list of parameter types.
  if (!type.IsCompatibleWith(TypeOf(function.typeId))) {
    CompileError("'%s': type does not match with '%s'", function.name, variable.name);
  }
  // A variable of a matching function type passes the check above, so the kind has to be tested as
  // well.
  if (function.kind != SymbolKind::Function) {
    CompileError("'%s': is a pointer to a function, not a function name.", function.name);
  }
  // A global needs no code here: the function's symbol is handed over as its initial value.
  if (variable.kind == SymbolKind::Global) return emitter_.SetGlobalInitial(variable, function);
  emitter_.EmitFunction(VM_OP_PUSHCONST, function, type.GetParamCount());
}

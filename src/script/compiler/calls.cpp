/*
 * Compiles a call: checks that the callee can be called, parses the arguments against its
 * parameter types, then emits the instruction for its kind. The arguments' code comes before the
 * call, and the result is the function's return type. An error ends the compilation, so the code
 * after a check can rely on it.
 */
#include "script/compiler/compiler.h"

int VM_CCompiler::ParseCall(VM_CScope& scope, const VM_CSymbol& callee) {
  if (callee.kind == SymbolKind::Message) CompileError("'%s' : is not a function", callee.name);
  if (!IsOfKind(callee.typeId, VM_TypeKind::Function)) {
    CompileError("The '%s' identifier is not a function or a pointer to a function.", callee.name);
  }
  const VM_CType& type = TypeOf(callee.typeId);
  int count = ParseCallArgs(scope, callee);
  if (callee.kind == SymbolKind::Extern) {
    // An external function gets the full count, with the extra variadic arguments still on the
    // stack.
    emitter_.EmitPair(VM_OP_CALLEXT, callee.slot, count);
    return type.base;
  }

  // A script function has no way to reach the arguments past its parameters.
  for (; count > type.GetParamCount(); --count) emitter_.Emit(VM_OP_POP);
  // The count now fits the parameters: with two parameters and four arguments, two pops have left
  // 2. The dropped arguments are still evaluated.
  if (callee.kind == SymbolKind::Function) {
    emitter_.EmitFunction(VM_OP_CALL, callee, count);
  } else {
    emitter_.EmitSymbol(VM_OP_CALLPTR, callee, count);
  }
  return type.base;
}

// Gives the number of arguments.
int VM_CCompiler::ParseCallArgs(VM_CScope& scope, const VM_CSymbol& callee) {
  const VM_CType& type = TypeOf(callee.typeId);
  int count = 0;
  Advance();
  for (const int parameterType : type.parameterTypes) {
    if (At(TokenType::CloseParenthesis)) {
      CompileError("expecting parameter in call to function %s, found '%s'.\n", callee.name, token_.text);
    }
    if (count++ > 0) Expect(TokenType::Comma, "expecting ',', got '%s'.");
    ParseArgument(scope, parameterType);
  }
  while (type.isVariadic && !At(TokenType::CloseParenthesis)) {
    if (count == kMaxArguments) CompileError("too many arguments.");
    if (count++ > 0) Expect(TokenType::Comma, "expecting ',', got '%s'.");
    // Extra arguments are checked against the last declared parameter type. With no declared
    // parameter there is nothing to check against, so any expression will do.
    if (type.parameterTypes.empty()) {
      ParseExpression(scope);
    } else {
      ParseArgument(scope, type.parameterTypes.back());
    }
  }
  if (!Accept(TokenType::CloseParenthesis)) {
    CompileError("expecting ')' in call to function %s, found '%s'.\n", callee.name, token_.text);
  }
  return count;
}

void VM_CCompiler::ParseArgument(VM_CScope& scope, int parameterType) {
  if (!IsOfKind(parameterType, VM_TypeKind::Structure)) {
    CheckTypes(parameterType, ParseExpression(scope));
    return;
  }
  // A structure is passed as a link, so the argument has to name a variable or a member of one,
  // and its type must be exactly the parameter's.
  Require(TokenType::Identifier, "expecting an identifier got '%s'.");
  VM_CSymbol& variable = ExpectSymbol(scope, "unknown identifier '%s'");
  if (ParseMember(scope, variable, /*asLink=*/true).typeId != parameterType) CompileError("type checking error.");
}

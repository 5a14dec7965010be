/*
 * Compiles statements in one pass, emitting code while it reads the tokens. ParseStatement chooses
 * by the first token, and blocks and branches call it again for their bodies, each with a scope of
 * its own. Jumps over code not yet emitted are written first and patched once the target is
 * reached. Each finished statement should leave the stack as it found it, which is why unused
 * results are popped.
 */
#include "core/log.h"
#include "script/compiler/compiler.h"

namespace {

// A send is a call of the extern that goes with the type of its target.
struct Recipient {
  const char* type;
  const char* external;
};

// Pairs of type name and extern name. ParseSend looks up both while compiling, so a program
// without one of these types simply never matches its row.
constexpr Recipient kRecipients[] = {
    {"Gui_Component", "Gui_Post"}, {"Net_Client", "NetClient_Send"}, {"Net_UDPClient", "NetClient_Send"}};

constexpr const char* kUnknownIdentifier = "unknown identifier '%s'";

}  // namespace

void VM_CCompiler::ParseStatement(VM_CScope& scope) {
  const Nesting nesting(*this);
  switch (token_.type) {
    case TokenType::Identifier: return ParseAssignOrCall(scope);
    case TokenType::Var: Advance(); return ParseVar(scope);
    case TokenType::Delete: return ParseDelete(scope);
    case TokenType::If: return ParseIf(scope);
    case TokenType::While: return ParseWhile(scope);
    case TokenType::Return: return ParseReturn(scope);
    case TokenType::Assert: return ParseAssert(scope);
    case TokenType::OpenBrace: return ParseBlock(scope);
    // Left unread for the enclosing ParseBlock, which needs it to end its loop.
    case TokenType::CloseBrace: return;
    case TokenType::Print:
      Advance();
      ParseExpression(scope);
      emitter_.Emit(VM_OP_PRINT);
      return Expect(TokenType::Semicolon, "'%s' : Expecting ';'");
    default: CompileError("Unexpected %s.", token_.text);
  }
}

void VM_CCompiler::ParseBlock(VM_CScope& enclosing) {
  // Kept before the body is read, so the warnings below give the line of the opening brace.
  const int line = token_.line;
  VM_CScope scope(&enclosing);
  Advance();
  while (!Accept(TokenType::CloseBrace)) ParseStatement(scope);
  // Assigning to a field or an element marks the whole variable as assigned, so that is enough to
  // avoid the warning.
  for (const VM_CSymbol& local : scope.Symbols()) {
    if (local.assigned) continue;
    LogPrintf("%s(%d) : warning : '%s' : unreferenced local variable\n",
              emitter_.GetDebugString(lexer_->GetFileIndex()), line, local.name.c_str());
  }
}

void VM_CCompiler::ParseIf(VM_CScope& enclosing) {
  VM_CScope scope(&enclosing);
  Advance();
  // Require only checks the token, where Expect also moves past it. The parenthesis is left to be
  // read as part of the condition.
  Require(TokenType::OpenParenthesis, "Expecting '(', got '%s'.");
  ParseExpression(scope);
  int skip = emitter_.Emit(VM_OP_JZ);
  ParseStatement(scope);
  if (Accept(TokenType::Else)) {
    // The jump over the else branch is emitted before the first one is patched. With JZ at 10 and
    // JMP at 15, a false condition goes to 16, the start of the else branch, and the JMP is
    // patched later to the end.
    const int toElse = std::exchange(skip, emitter_.Emit(VM_OP_JMP));
    emitter_.PatchJump(toElse);
    ParseStatement(scope);
  }
  emitter_.PatchJump(skip);
}

void VM_CCompiler::ParseWhile(VM_CScope& enclosing) {
  VM_CScope scope(&enclosing);
  Advance();
  Require(TokenType::OpenParenthesis, "expecting '(', got '%s'.");
  // Taken before the condition is compiled, so that the jump back tests it again on each round.
  const int start = emitter_.NextInstruction();
  ParseAdditive(scope);
  const int exit = emitter_.Emit(VM_OP_JZ);
  ParseStatement(scope);
  emitter_.EmitInt(VM_OP_JMP, start);
  emitter_.PatchJump(exit);
}

void VM_CCompiler::ParseReturn(VM_CScope& scope) {
  Advance();
  // The base of a function's type is the id of its return type. The ids must be equal; compatible
  // types are not enough.
  if (ParseExpression(scope) != TypeOf(function_->typeId).base) {
    CompileError("Please, pay attention to the return types...");
  }
  emitter_.EmitFunction(VM_OP_RETVAL, *function_, 0);
  Expect(TokenType::Semicolon, "expecting a semi colon after a return, got '%s'.");
}

void VM_CCompiler::ParseAssert(VM_CScope& scope) {
  // Without assertions the statement is still parsed and checked, but its code is left out until
  // EnableEmit at the end.
  if (!options_.withAssertions) emitter_.DisableEmit();
  Advance();
  Expect(TokenType::OpenParenthesis, "expecting '(', not '%s'.");
  // The condition needs parentheses of its own, as in assert((a > 0), "text"); the second one is
  // left for ParseExpression.
  Require(TokenType::OpenParenthesis, "Expecting '(', got '%s'.");
  ParseExpression(scope);
  // A condition that holds jumps over the message as well, so the message is evaluated only on
  // failure.
  const int skip = emitter_.Emit(VM_OP_JNZ);
  Expect(TokenType::Comma, "Expecting ',', got '%s'.");
  if (ParseExpression(scope) != kStringType) CompileError("Expecting string");
  emitter_.EmitPair(VM_OP_ASSERT, lexer_->GetLine(), lexer_->GetFileIndex());
  emitter_.PatchJump(skip);
  Expect(TokenType::CloseParenthesis, "Expecting ')', got '%s'.");
  Expect(TokenType::Semicolon, "Expecting ')', got '%s'.");
  emitter_.EnableEmit();
}

void VM_CCompiler::ParseDelete(VM_CScope& scope) {
  Advance();
  const Place place = ParseMember(scope, ExpectSymbol(scope, kUnknownIdentifier));
  // A negative type id marks a dynamic array: -2 is one of ints, since kIntType is 2.
  if (place.typeId >= 0 && !IsOfKind(place.typeId, VM_TypeKind::Class)) {
    CompileError("can not delete  (not an object or a dynamic array)'%s'", place.part->name);
  }
  EmitLoad(place);
  emitter_.Emit(VM_OP_DELETE);
  Expect(TokenType::Semicolon, "Expecting semi colon, got '%s'.");
}

void VM_CCompiler::ParseAssignOrCall(VM_CScope& scope) {
  VM_CSymbol& symbol = ExpectSymbol(scope, kUnknownIdentifier);
  if (At(TokenType::OpenParenthesis)) {
    ParseCall(scope, symbol);
    // A call used as a statement has no taker for its result.
    emitter_.Emit(VM_OP_POP);
  } else {
    // Emits the target's offset or pointer first, so that it lies below the value when EmitStore
    // runs.
    const Place target = ParseMember(scope, symbol);
    if (Accept(TokenType::Assign)) {
      ParseAssignment(scope, target);
    } else {
      Require(TokenType::ShiftLeft, "'=' or '<<' expected, got %s.");
      ParseSend(scope, target);
    }
  }
  Expect(TokenType::Semicolon, "';' expected, got %s.");
}

void VM_CCompiler::ParseAssignment(VM_CScope& scope, const Place& target) {
  const char* const badType = "bad type in affectation to %s.";
  // Functions, externs and messages are symbols too, but have no slot to store into.
  if (!target.variable.IsVariable()) CompileError(badType, target.variable.name);
  target.variable.assigned = true;
  if (Accept(TokenType::New)) {
    ParseNew(scope, target);
  } else {
    const int typeId = ParseExpression(scope);
    // Checked before the types, so a malformed expression is reported as such. The semicolon
    // itself is consumed by ParseAssignOrCall.
    Require(TokenType::Semicolon, "'%s' : Expecting ';'");
    if (CheckTypes(target.typeId, typeId, /*strict=*/false) == Match::None) CompileError(badType, target.variable.name);
  }
  EmitStore(target);
}

void VM_CCompiler::ParseNew(VM_CScope& scope, const Place& target) {
  const bool isArray = target.typeId < 0;
  if (!isArray && !IsOfKind(target.typeId, VM_TypeKind::Class)) CompileError("not a class or a dynamic array");
  const VM_CType& type = ExpectType("Expecting a type name, got '%s'.");
  // Compares ids, not names, so an alias of the target's type is accepted.
  if (type.id != std::abs(target.typeId)) CompileError("Type mismatch (%s).", type.name);
  if (!isArray) {
    // A class that has only been announced has no size yet.
    if (!type.members) CompileError("Expecting a class name, got '%s'.", type.name);
    emitter_.EmitInt(VM_OP_NEW, type.memberSlots);
    return;
  }
  Expect(TokenType::OpenBracket, "Expecting an array, got '%s'.");
  CheckTypes(kIntType, ParseExpression(scope));
  Expect(TokenType::CloseBracket, "Expecting an array, got '%s'.");
  // The instruction gets slots, not elements: 4 structures of 3 slots ask for 12. An element of
  // class type takes one slot.
  EmitScale(type.id);
  emitter_.Emit(VM_OP_NEWARRAY);
}

void VM_CCompiler::ParseSend(VM_CScope& scope, const Place& target) {
  const Recipient* recipient = std::find_if(std::begin(kRecipients), std::end(kRecipients), [&](const Recipient& one) {
    const VM_CType* type = types_.FindByName(one.type);
    return type && type->id == target.typeId;
  });
  if (recipient == std::end(kRecipients)) CompileError("Wrong type, expecting a Client or a component...");
  // The target goes on the stack first, then the message's name, then the arguments.
  EmitLoad(target);
  Advance();

  // Searched from the global scope, so a local name cannot be taken for a message.
  const VM_CSymbol& message = ExpectSymbol(globals_, "'%s' : unknown message");
  if (message.kind != SymbolKind::Message) CompileError("'%s' : is not a message", message.name);
  Require(TokenType::OpenParenthesis, "'%s' : expecting '('");
  emitter_.EmitString(VM_OP_PUSHSTR, message.name);
  const int count = ParseCallArgs(scope, message);

  const int external = emitter_.FindExtern(recipient->external);
  if (external < 0) CompileError("Network or Gui library haven't been linked with the compiler...");
  // The two extra arguments are the target and the message's name: a message with 3 arguments
  // makes a call with 5.
  emitter_.EmitPair(VM_OP_CALLEXT, external, count + 2);
  emitter_.Emit(VM_OP_POP);
}

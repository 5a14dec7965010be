/*
 * Parses the declarations of the top level and enters them into the global scope and the type
 * table. A function or a message enters its name into both: a symbol, and a type that holds the
 * signature. Prototype and body meet in DeclareFunction, where assigned tells whether the body has
 * come. Exports and interface handlers are only noted with the emitter, which fills in their entry
 * points at link time.
 */
#include "script/compiler/compiler.h"

namespace {

constexpr const char* kUndefinedType = "undefined type '%s'.";
constexpr const char* kExpectingSemicolon = "expecting a semicolon, got '%s'.";
constexpr const char* kExpectingParenthesis = "expecting a '(', not'%s'.";
constexpr const char* kSymbolExists = "there is already a symbol with that name : '%s'.";
constexpr const char* kTypeExists = "there is already a type with that name : '%s'.";

}  // namespace

// A declaration that ends in a semicolon is a prototype: its parameter names are thrown away, and
// the function stays unassigned until a later declaration brings the body.
void VM_CCompiler::ParseFunction(FunctionRole role) {
  if (role != FunctionRole::Plain) Advance();
  Expect(TokenType::Func, "Expecting func, got '%s'.");
  const VM_CType& returned = ExpectType("Expecting a type name, got '%s'.");
  if (returned.kind != VM_TypeKind::Basic && returned.kind != VM_TypeKind::Function &&
      returned.kind != VM_TypeKind::Class) {
    CompileError("Returning a complex type is not permited (no structures, no table).");
  }
  VM_CType signature{.name = ExpectName("Unexpected %s."), .kind = VM_TypeKind::Function, .base = returned.id};
  VM_CScope parameters(&globals_);
  ParseParams(signature, parameters, "Expecting a type name, got '%s'.");

  VM_CSymbol& function = DeclareFunction(std::move(signature));
  const VM_CType& type = TypeOf(function.typeId);
  // The body need not be there yet, since the entry is filled in at link time.
  if (role == FunctionRole::Exported) emitter_.ExportFunction(function, type.parameterTypes);
  if (role == FunctionRole::Extern) {
    function.kind = SymbolKind::Extern;
    // For an extern, slot is the index in the table of externs and not an address in the code.
    function.slot = emitter_.AddExtern(function.name, type.GetParamCount());
  }
  if (!Accept(TokenType::Semicolon)) ParseBody(function, parameters);
}

// The list may be empty, and two dots may end it, with or without a comma before them. Nothing but
// the closing parenthesis can follow them.
void VM_CCompiler::ParseParams(VM_CType& signature, VM_CScope& parameters, const char* unknownType) {
  Expect(TokenType::OpenParenthesis, kExpectingParenthesis);
  while (!At(TokenType::CloseParenthesis) && !At(TokenType::TwoDots)) {
    if (signature.GetParamCount() > 0) Expect(TokenType::Comma, "expecting a ',' or a ')' here, not'%s'.");
    if (At(TokenType::TwoDots)) break;
    const VM_CType& type = ExpectType(unknownType);
    const std::string name = ExpectName("expecting an identifier instead of '%s'.");
    // The slot is the count of parameters before this one, so in (int a, float b) a gets 0 and b
    // gets 1. A structure takes one slot too, because it comes as a reference.
    const VM_CSymbol parameter{.name = name,
                               .kind = SymbolKind::Frame,
                               .typeId = type.id,
                               .slot = signature.GetParamCount(),
                               .frameSize = 1,
                               .isReference = type.kind == VM_TypeKind::Structure,
                               .assigned = true};
    if (!parameters.Insert(parameter)) CompileError("identifier '%s' already defined.", name);
    if (signature.GetParamCount() == kMaxArguments) CompileError("too many parameters.");
    signature.parameterTypes.push_back(type.id);
  }
  signature.isVariadic = Accept(TokenType::TwoDots);
  Expect(TokenType::CloseParenthesis, "expecting '(' instead of '%s'");
}

// A new function, or the one that a prototype announced.
VM_CSymbol& VM_CCompiler::DeclareFunction(VM_CType signature) {
  const std::string name = signature.name;
  VM_CSymbol* function = globals_.Lookup(name);
  if (!function) {
    if (types_.FindByName(name)) {
      CompileError("'%s' type already defined with that name. This function probably already has a body", name);
    }
    const int typeId = types_.Insert(std::move(signature)).id;
    return *globals_.Insert({.name = name, .kind = SymbolKind::Function, .typeId = typeId});
  }

  if (function->IsVariable()) CompileError("'%s' is a function pointer", name);
  // For a function, assigned means that its body has been met. Until then prototypes may repeat;
  // afterwards even a prototype is refused.
  if (function->assigned) CompileError("'%s' function already defined...", name);
  const VM_CType& announced = TypeOf(function->typeId);
  if (!announced.IsCompatibleWith(signature)) {
    CompileError("'%s' function type changed since its prototype declaration.", name);
  }
  if (announced.isVariadic != signature.isVariadic) {
    CompileError("'%s' function is not coherent with predeclaration", name);
  }
  return *function;
}

void VM_CCompiler::ParseBody(VM_CSymbol& function, VM_CScope& parameters) {
  Require(TokenType::OpenBrace, "expecting '}' or ';', not '%s'.");
  if (function.kind == SymbolKind::Extern) CompileError("external function '%s' can not have body", function.name);
  function.assigned = true;
  // The entry point is the ENTER emitted below, so its index has to be taken first.
  function.slot = emitter_.NextInstruction();
  // Starts as the parameters alone. The link pass reads the final size, and what the body has
  // added by then becomes the operand of ENTER.
  function.frameSize = TypeOf(function.typeId).GetParamCount();

  function_ = &function;
  emitter_.EmitFunction(VM_OP_ENTER, function, function.frameSize);
  ParseBlock(parameters);
  // Emitted whatever the body ends with, so that control which reaches the closing brace returns.
  emitter_.EmitFunction(VM_OP_RET, function, 0);
  function_ = nullptr;
}

void VM_CCompiler::ParseMessage() {
  Advance();
  const std::string name = ExpectName("Expecting an identifier");
  if (globals_.Lookup(name)) CompileError("there is allready a symbol with that name : '%s'.", name);
  VM_CType signature{.name = name, .kind = VM_TypeKind::Message, .base = kStringType};
  // This scope only catches a parameter name given twice, since a message has no body that could
  // use it.
  VM_CScope parameters(&globals_);
  ParseParams(signature, parameters, kUndefinedType);
  Expect(TokenType::Semicolon, kExpectingSemicolon);
  globals_.Insert({.name = name, .kind = SymbolKind::Message, .typeId = types_.Insert(std::move(signature)).id});
}

// An interface becomes a global variable whose initial value is its index. Index 0 belongs to the
// emitter's own export interface, so the first one declared gets 1. Unlike a class, it takes no
// semicolon after the closing brace.
void VM_CCompiler::ParseInterface() {
  Advance();
  const std::string name = ExpectName("Expecting an identifier");
  VM_CSymbol* variable = globals_.Insert({.name = name, .typeId = kInterfaceType, .assigned = true});
  if (!variable) CompileError(kSymbolExists, name);
  if (types_.FindByName(name)) CompileError(kTypeExists, name);
  // Has to come before SetGlobalInitial, which writes to the variable's slot.
  AllocateSlots(*variable, nullptr);
  const int interface = emitter_.AddInterface(name);
  emitter_.SetGlobalInitial(*variable, VM_CValue(interface));

  Expect(TokenType::OpenBrace, "'%s' : expecting '{'");
  while (!Accept(TokenType::CloseBrace)) ParseHandler(interface);
}

// An entry names a function and then the name it is offered under, which may differ. A prototype
// is enough, but an extern is refused, because ParseFunction has changed its kind. If the body
// never comes, the entry point is 0.
void VM_CCompiler::ParseHandler(int interface) {
  Require(TokenType::Identifier, "Expecting a function pointer here, found '%s'.");
  const VM_CSymbol& function = ExpectSymbol(globals_, "Unknown identifier '%s' found.");
  if (function.kind != SymbolKind::Function) CompileError("Expecting a function pointer type.");
  const std::string name = ExpectName("Expecting an identifier, not '%s'.");
  Expect(TokenType::Semicolon, "Expecting a semicolon (';') not '%s'.");
  emitter_.AddFunction(interface, function, {.name = name, .parameterTypes = TypeOf(function.typeId).parameterTypes});
}

// The type is inserted before its members are read, so a member can be of the class itself. A type
// without members has only been announced. An announcement may be repeated, before or after the
// definition, while a second definition fails.
void VM_CCompiler::ParseClass() {
  Advance();
  const std::string name = ExpectName("Expecting an identifier");
  if (globals_.Lookup(name)) CompileError(kSymbolExists, name);
  VM_CType* type = types_.FindByName(name);
  if (!type) type = &types_.Insert({.name = name, .kind = VM_TypeKind::Class, .base = kClassBase});
  if (type->kind != VM_TypeKind::Class) CompileError("Could not create a type...");
  if (Accept(TokenType::Semicolon)) return;

  Expect(TokenType::OpenBrace, "expecting an open accolade, not'%s'.");
  if (type->members) CompileError(kTypeExists, name);
  type->members = std::make_unique<VM_CScope>();
  while (!Accept(TokenType::CloseBrace)) {
    Expect(TokenType::Var, "expecting var or func got '%s'.");
    ParseVar(*type->members, type);
  }
  Expect(TokenType::Semicolon, kExpectingSemicolon);
}

void VM_CCompiler::ParseTypedef() {
  Advance();
  if (Accept(TokenType::Func)) {
    ParseFunctionType();
  } else if (Accept(TokenType::Struct)) {
    ParseStructure();
  } else {
    Require(TokenType::Identifier, "'%s' is not valid in a type definition.");
    VM_CType& type = ExpectType(kUndefinedType);
    types_.AddAlias(ExpectNewTypeName(), type);
  }
  Expect(TokenType::Semicolon, kExpectingSemicolon);
}

// The type goes into the table last, so it can't take itself as a parameter. Parameter names are
// optional and are dropped.
void VM_CCompiler::ParseFunctionType() {
  const int returned = ExpectType(kUndefinedType).id;
  VM_CType signature{.name = ExpectNewTypeName(), .kind = VM_TypeKind::Function, .base = returned};
  Expect(TokenType::OpenParenthesis, kExpectingParenthesis);
  while (!Accept(TokenType::CloseParenthesis)) {
    if (signature.GetParamCount() > 0) Expect(TokenType::Comma, "expecting a ',' or a ')' here, not'%s'.");
    signature.parameterTypes.push_back(ExpectType("expecting a valid type name, not'%s'.").id);
    Accept(TokenType::Identifier);
  }
  types_.Insert(std::move(signature));
}

// Inserted once complete, so unlike a class a structure can't name itself among its members. The
// name after the closing brace is optional and is not compared with the first.
void VM_CCompiler::ParseStructure() {
  VM_CType type{.name = ExpectNewTypeName(), .kind = VM_TypeKind::Structure, .members = std::make_unique<VM_CScope>()};
  Expect(TokenType::OpenBrace, "expecting a '{', not'%s'.");
  while (!Accept(TokenType::CloseBrace)) ParseVar(*type.members, &type);
  Accept(TokenType::Identifier);
  types_.Insert(std::move(type));
}

std::string VM_CCompiler::ExpectNewTypeName() {
  std::string name = ExpectName("expecting a valid type name (identifier), got '%s'.");
  if (globals_.Lookup(name)) CompileError("there is allready a symbol with that name : '%s'.", name);
  if (types_.FindByName(name)) CompileError("there is allready a type with that name : '%s'.", name);
  return name;
}

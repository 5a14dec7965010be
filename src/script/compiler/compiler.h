#pragma once

#include <string>

#include "script/compiler/compile.h"
#include "script/compiler/emitter.h"
#include "script/compiler/lexer.h"
#include "script/compiler/types.h"

// Reads the language in one pass, by recursive descent, and emits code as it goes. Each Parse function begins at its
// first token and ends after its last. Those of expressions give the id of the type they leave on the stack.
class VM_CCompiler {
 public:
  explicit VM_CCompiler(const CompileOptions& options) : options_(options) {}

  Compilation Compile(std::string_view path);

 private:
  // Counts how deeply the source nests, since the processor's stack goes as deep.
  class Nesting {
   public:
    explicit Nesting(VM_CCompiler& compiler);
    ~Nesting() { --compiler_.nesting_; }

   private:
    VM_CCompiler& compiler_;
  };

  enum class Access {
    Variable,
    Element,  // inside the variable's own slots: the offset is on the stack
    Link,     // the same, as a link on the stack
    Pointer,  // the address is on the stack
  };

  // What a variable's name, with the members and indexes after it, stands for.
  struct Place {
    VM_CSymbol& variable;
    const VM_CSymbol* part;  // the variable or member named last
    int typeId;
    bool hasDimension;
    Access access = Access::Variable;
  };

  // A call counts its arguments in 16 bits, and a send adds two of its own.
  static constexpr int kMaxArguments = UINT16_MAX - 2;

  enum class Match { None, Converted, Same };
  enum class FunctionRole { Plain, Exported, Extern };

  // compiler.cpp
  void ParseFile(std::string_view path);
  void ParseUnit();
  void ParseInclude();
  void Link();
  TokenType Advance();
  bool At(TokenType type) const { return token_.type == type; }
  bool Accept(TokenType type);
  // These five fail with a complaint in which %s, if it is there, is the token they found.
  void Require(TokenType type, const char* complaint) const;
  void Expect(TokenType type, const char* complaint);
  std::string ExpectName(const char* complaint);
  VM_CType& ExpectType(const char* complaint);
  VM_CSymbol& ExpectSymbol(VM_CScope& scope, const char* complaint);
  VM_CValue NumberOfToken() const;
  [[noreturn]] void CompileError(const char* complaint, const std::string& first = "",
                                 const std::string& second = "") const;

  // variables.cpp
  void ParseVar(VM_CScope& scope, VM_CType* owner = nullptr);
  void ParseDimension(VM_CSymbol& variable);
  void AllocateSlots(VM_CSymbol& variable, VM_CType* owner);
  void ParseInitialValue(VM_CSymbol& variable, VM_CScope& scope);
  VM_CValue ParseInitialNumber(int typeId);
  void ParseInitialFunction(const VM_CSymbol& variable, VM_CScope& scope);

  // declarations.cpp
  void ParseFunction(FunctionRole role);
  void ParseParams(VM_CType& signature, VM_CScope& parameters, const char* unknownType);
  VM_CSymbol& DeclareFunction(VM_CType signature);
  void ParseBody(VM_CSymbol& function, VM_CScope& parameters);
  void ParseMessage();
  void ParseInterface();
  void ParseHandler(int interface);
  void ParseClass();
  void ParseTypedef();
  void ParseFunctionType();
  void ParseStructure();
  std::string ExpectNewTypeName();

  // statements.cpp
  void ParseStatement(VM_CScope& scope);
  void ParseBlock(VM_CScope& enclosing);
  void ParseIf(VM_CScope& enclosing);
  void ParseWhile(VM_CScope& enclosing);
  void ParseReturn(VM_CScope& scope);
  void ParseAssert(VM_CScope& scope);
  void ParseDelete(VM_CScope& scope);
  void ParseAssignOrCall(VM_CScope& scope);
  void ParseAssignment(VM_CScope& scope, const Place& target);
  void ParseNew(VM_CScope& scope, const Place& target);
  void ParseSend(VM_CScope& scope, const Place& target);

  // expressions.cpp
  int ParseExpression(VM_CScope& scope);
  int ParseBitwise(VM_CScope& scope);
  int ParseComparison(VM_CScope& scope);
  int ParseAdditive(VM_CScope& scope);
  int ParseMultiplicative(VM_CScope& scope);
  int ParseUnary(VM_CScope& scope);
  int ParsePrimary(VM_CScope& scope);
  int ParseName(VM_CScope& scope);
  Match CheckTypes(int expected, int given, bool strict = true);
  void EmitArithmetic(int typeId, VM_Opcode forInts, VM_Opcode forFloats);
  void RequireOperands(bool suitable) const;

  // places.cpp
  Place ParseMember(VM_CScope& scope, VM_CSymbol& variable, bool asLink = false);
  void ParseField(Place& place);
  void ParseIndex(VM_CScope& scope, Place& place);
  void EmitStep(Place& place);
  void EmitScale(int typeId);
  void EmitFollow(Place& place);
  void EmitLoad(const Place& place);
  void EmitStore(const Place& place);

  // calls.cpp
  int ParseCall(VM_CScope& scope, const VM_CSymbol& callee);
  int ParseCallArgs(VM_CScope& scope, const VM_CSymbol& callee);
  void ParseArgument(VM_CScope& scope, int parameterType);

  const VM_CType& TypeOf(int id) const { return types_.FindById(id); }
  bool IsOfKind(int id, VM_TypeKind kind) const { return id >= 0 && TypeOf(id).kind == kind; }

  const CompileOptions& options_;
  VM_CEmitter emitter_;
  VM_CTypeTable types_;
  VM_CScope globals_;
  VM_CLexer* lexer_ = nullptr;
  VM_CToken token_;
  VM_CSymbol* function_ = nullptr;  // whose body is being read
  int nesting_ = 0;
};

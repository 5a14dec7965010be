/*
 * Drives a compilation from the outermost file to the linked program, and holds the token helpers
 * that the rest of the parser is built on. An include is read in the middle of the including file,
 * so both fill the same scope and type table in reading order. A function may be used before it
 * has a body, which is why Link runs after the last file. CompileError logs its complaint and
 * throws CompileFailure, which Compile turns into a result without a program.
 */
#include "script/compiler/compiler.h"

#include <cstdlib>

#include "core/log.h"
#include "core/progress_counter.h"

namespace {

// Files and expressions draw on the same count, so a file that includes itself ends in an error
// and not in an exhausted stack.
constexpr int kMaxNesting = 1000;

// The range test relies on the order in which TokenType lists TraceOn to StepOff.
bool IsRemark(TokenType type) {
  return type == TokenType::BlockComment || type == TokenType::LineComment ||
         (type >= TokenType::TraceOn && type <= TokenType::StepOff);
}

[[noreturn]] void Fail(const char* path, int line, int column, const std::string& text) {
  LogNotice("%s(%d): error [%d]: %s\n", path, line, column, text.c_str());
  throw CompileFailure();
}

}  // namespace

Compilation CompileScripts(std::string_view path, const CompileOptions& options) {
  return VM_CCompiler(options).Compile(path);
}

VM_CCompiler::Nesting::Nesting(VM_CCompiler& compiler) : compiler_(compiler) {
  if (++compiler.nesting_ > kMaxNesting) compiler.CompileError("nested too deeply.");
}

Compilation VM_CCompiler::Compile(std::string_view path) {
  try {
    ParseFile(path);
    Link();
  } catch (const CompileFailure& failure) {
    return {.fatalError = failure.fatalError};
  }
  LogPrintf("*** Compiling ok.\n");
  return {emitter_.TakeProgram(), emitter_.TakeSourceMap()};
}

void VM_CCompiler::ParseFile(std::string_view path) {
  const Nesting nesting(*this);
  const int file = emitter_.AddSourceFile(path);
  const std::optional<Bytes> source = options_.readFile(path);
  if (!source) VM_FatalError("%s cannot be opened", emitter_.GetDebugString(file));

  VM_CLexer lexer(file, emitter_.GetDebugString(file), AsText(*source));
  // The including file's lexer has already read past the path, so putting it back is enough to go
  // on from there. token_ is not put back: it still holds the end of the included file until
  // ParseInclude advances.
  VM_CLexer* const including = std::exchange(lexer_, &lexer);
  Advance();
  ParseUnit();
  lexer_ = including;
}

void VM_CCompiler::ParseUnit() {
  while (!At(TokenType::EndOfFile)) {
    switch (token_.type) {
      case TokenType::Var:
        // ParseVar starts after the keyword, since members of a structure, which have none, go
        // through it too. The other cases hand over with their keyword still current.
        Advance();
        ParseVar(globals_);
        break;
      case TokenType::Typedef: ParseTypedef(); break;
      case TokenType::Func: ParseFunction(FunctionRole::Plain); break;
      case TokenType::Extern: ParseFunction(FunctionRole::Extern); break;
      case TokenType::Export: ParseFunction(FunctionRole::Exported); break;
      case TokenType::Interface: ParseInterface(); break;
      case TokenType::Message: ParseMessage(); break;
      case TokenType::Class: ParseClass(); break;
      case TokenType::Include: ParseInclude(); break;
      default: CompileError("Unexpected %s.", token_.text);
    }
    if (emitter_.NextInstruction() > options_.limits.codeCapacity) CompileError("too much code.");
  }
}

void VM_CCompiler::ParseInclude() {
  Advance();
  Require(TokenType::String, "Expecting a string constant, not %s.");
  // Copied because the tokens of the included file overwrite token_.
  const std::string path = token_.text;
  LogPrintf("compiling %s\n", path.c_str());
  if (options_.progress) options_.progress->Add(1);
  ParseFile(path);
  Advance();
}

void VM_CCompiler::Link() {
  if (const std::optional<VM_CEmitter::MissingBody> missing = emitter_.LinkProgram()) {
    // lexer_ is null again once the outermost file is read, so CompileError can't be used here.
    // The place given is that of the call.
    Fail(emitter_.GetDebugString(missing->position.file), missing->position.line, 1,
         "'" + missing->function->name + "' is called but has no body.");
  }
}

TokenType VM_CCompiler::Advance() {
  // token_ is still the token being left, so code emitted after this call is booked to the line of
  // the last token consumed.
  emitter_.SetPosition({lexer_->GetFileIndex(), token_.line});
  try {
    do {
      lexer_->NextToken(token_);
    } while (IsRemark(token_.type));
  } catch (const CompileFailure&) {
    // The lexer's own words say neither where it was nor end the line.
    LogNotice(" in %s(%d)\n", emitter_.GetDebugString(lexer_->GetFileIndex()), token_.line);
    throw;
  }
  // Declarations and uses are cut alike, so names that differ only beyond kMaxName characters are
  // one name.
  if (At(TokenType::Identifier) && token_.text.size() > VM_CSymbol::kMaxName) token_.text.resize(VM_CSymbol::kMaxName);
  return token_.type;
}

bool VM_CCompiler::Accept(TokenType type) {
  if (!At(type)) return false;
  Advance();
  return true;
}

void VM_CCompiler::Require(TokenType type, const char* complaint) const {
  if (!At(type)) CompileError(complaint, token_.text);
}

void VM_CCompiler::Expect(TokenType type, const char* complaint) {
  Require(type, complaint);
  Advance();
}

std::string VM_CCompiler::ExpectName(const char* complaint) {
  std::string name = token_.text;
  Expect(TokenType::Identifier, complaint);
  return name;
}

VM_CType& VM_CCompiler::ExpectType(const char* complaint) {
  VM_CType* type = types_.FindByName(token_.text);
  if (!type) CompileError(complaint, token_.text);
  Expect(TokenType::Identifier, complaint);
  return *type;
}

VM_CSymbol& VM_CCompiler::ExpectSymbol(VM_CScope& scope, const char* complaint) {
  VM_CSymbol* symbol = scope.Lookup(token_.text);
  if (!symbol) CompileError(complaint, token_.text);
  Expect(TokenType::Identifier, complaint);
  return *symbol;
}

VM_CValue VM_CCompiler::NumberOfToken() const {
  if (At(TokenType::Float)) return VM_CValue(std::strtof(token_.text.c_str(), nullptr));
  if (!At(TokenType::Integer)) return VM_CValue(At(TokenType::True) ? 1 : 0);
  // It wraps like the arithmetic, so that an opaque colour can be written as a positive number.
  uint32_t number = 0;
  // For instance, 4294967295 fills all 32 bits and comes out as -1.
  for (const char digit : token_.text) number = number * 10 + (digit - '0');
  return VM_CValue(static_cast<int32_t>(number));
}

void VM_CCompiler::CompileError(const char* complaint, const std::string& first, const std::string& second) const {
  std::string text = complaint;
  size_t at = 0;
  for (const std::string* word : {&first, &second}) {
    // The search goes on after the inserted word, so a %s within the source's own text stays as it
    // is.
    at = text.find("%s", at);
    if (at == std::string::npos) break;
    text.replace(at, 2, *word);
    at += word->size();
  }
  Fail(emitter_.GetDebugString(lexer_->GetFileIndex()), lexer_->GetLine(), lexer_->GetColumn(), text);
}

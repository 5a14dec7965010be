/*
 * Turns source text into tokens on demand with one character of lookahead: next_ holds the
 * character to decide on and rest_ what follows it. NextToken skips blanks, then Scan picks a
 * scanner by the first character, and the scanner gathers the spelling in text_ through Take,
 * which appends next_ and calls Read. Read moves through the source and keeps line_ and column_ in
 * step. Errors that end the compilation go through VM_FatalError, which throws CompileFailure.
 */
#include "script/compiler/lexer.h"

#include "core/log.h"

namespace {

struct Spelling {
  std::string_view text;
  TokenType type;
};

// Compared with a whole word in ScanIdentifier, so "variable" stays an identifier although it
// begins with "var".
constexpr Spelling kKeywords[] = {
    {"var", TokenType::Var},         {"typedef", TokenType::Typedef}, {"func", TokenType::Func},
    {"extern", TokenType::Extern},   {"export", TokenType::Export},   {"struct", TokenType::Struct},
    {"class", TokenType::Class},     {"method", TokenType::Method},   {"new", TokenType::New},
    {"delete", TokenType::Delete},   {"if", TokenType::If},           {"else", TokenType::Else},
    {"while", TokenType::While},     {"return", TokenType::Return},   {"FOO", TokenType::Print},
    {"true", TokenType::True},       {"false", TokenType::False},     {"assert", TokenType::Assert},
    {"include", TokenType::Include}, {"message", TokenType::Message}, {"interface", TokenType::Interface},
    {"send", TokenType::Send},       {"casti", TokenType::CastInt},   {"castf", TokenType::CastFloat},
};

// The longer before the shorter.
constexpr Spelling kPunctuation[] = {
    {"..", TokenType::TwoDots},
    {"<=", TokenType::AtMost},
    {"<<", TokenType::ShiftLeft},
    {">=", TokenType::AtLeast},
    {">>", TokenType::ShiftRight},
    {"==", TokenType::Equal},
    {"!=", TokenType::Unequal},
    {"&&", TokenType::And},
    {"||", TokenType::Or},
    {"(", TokenType::OpenParenthesis},
    {")", TokenType::CloseParenthesis},
    {";", TokenType::Semicolon},
    {",", TokenType::Comma},
    {".", TokenType::Dot},
    {"=", TokenType::Assign},
    {"{", TokenType::OpenBrace},
    {"}", TokenType::CloseBrace},
    {"[", TokenType::OpenBracket},
    {"]", TokenType::CloseBracket},
    {"<", TokenType::Less},
    {">", TokenType::Greater},
    {"!", TokenType::Not},
    {"&", TokenType::Ampersand},
    {"|", TokenType::Bar},
    {"+", TokenType::Plus},
    {"-", TokenType::Minus},
    {"*", TokenType::Star},
    {"/", TokenType::Slash},
    {"%", TokenType::Percent},
    {"~", TokenType::Tilde},
    {"^", TokenType::Caret},
    {":", TokenType::Colon},
};

// Matched as prefixes of the line. No entry is a prefix of another, so their order is free; a new
// one that breaks this must stand before the shorter one.
constexpr Spelling kDirectives[] = {
    {"#checkpoint", TokenType::Checkpoint}, {"#breakpoint", TokenType::Breakpoint}, {"#trace_on", TokenType::TraceOn},
    {"#trace_off", TokenType::TraceOff},    {"#step_on", TokenType::StepOn},        {"#step_off", TokenType::StepOff},
};

constexpr const char* kEndInNumber = "Unexpected end of file found while looking for a number.";
constexpr const char* kUnknownError = "Unknown Error";

// Plain ranges instead of the <cctype> functions, which must not be given a negative char.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

}  // namespace

void VM_FatalError(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::string text = FormatTextFromList(format, arguments);
  // Has to come before the throw, which leaves the function for good.
  va_end(arguments);
  // Passed through %s because the finished text can hold a percent sign taken from the source.
  LogNotice("%s", text.c_str());
  throw CompileFailure{text};
}

VM_CLexer::VM_CLexer(int fileIndex, const char* path, std::string_view source) : fileIndex_(fileIndex), rest_(source) {
  if (source.empty()) VM_FatalError("%s is an empty file", path);
  // Loads the first character, since NextToken expects next_ to be filled already.
  Read();
}

void VM_CLexer::NextToken(VM_CToken& token) {
  while (next_ == ' ' || next_ == '\n' || next_ == '\t') Read();
  text_.clear();
  // Set between the blanks and Scan, so a block comment over several lines gets the line it starts
  // on.
  token.line = line_;
  token.type = Scan();
  token.text = text_;
}

void VM_CLexer::Read() {
  // Drops the '\r' of a "\r\n" pair, so that the scanners and the line count see a single '\n'.
  if (rest_.starts_with("\r\n")) rest_.remove_prefix(1);
  // Tells the real end from a zero byte in the source, as next_ is 0 for both.
  atEnd_ = rest_.empty();
  next_ = atEnd_ ? '\0' : rest_.front();
  // Further reads at the end change neither line nor column, and NextToken gives EndOfFile again
  // on each call.
  if (atEnd_) return;
  rest_.remove_prefix(1);
  ++column_;
  if (next_ == '\n') {
    ++line_;
    column_ = 1;
  }
}

void VM_CLexer::Take() {
  text_ += next_;
  Read();
}

// The order matters where tokens share a first character: ".5" has to be tried as a fraction
// before '.' is taken as a mark, and the two kinds of comment before the division sign.
TokenType VM_CLexer::Scan() {
  if (atEnd_) {
    text_ = "EOF";
    return TokenType::EndOfFile;
  }
  if (IsLetter(next_) || next_ == '$') return ScanIdentifier();
  if (IsDigit(next_)) return ScanNumber();
  if (next_ == '.' && !rest_.empty() && IsDigit(rest_.front())) return ScanFraction();
  if (next_ == '"') return ScanString();
  if (next_ == '\'') return ScanCharacter();
  if (next_ == '#') return ScanDirective();
  if (next_ == '/' && rest_.starts_with('*')) return ScanBlockComment();
  if (next_ == '/' && rest_.starts_with('/')) {
    TakeLine();
    return TokenType::LineComment;
  }
  return ScanPunctuation();
}

TokenType VM_CLexer::ScanIdentifier() {
  // Taken without a test, as '$' may open a name but not occur later in it.
  Take();
  while (IsLetter(next_) || IsDigit(next_)) Take();
  if (!next_) VM_FatalError("%s", kEndInNumber);
  for (const Spelling& keyword : kKeywords) {
    if (keyword.text == text_) return keyword.type;
  }
  return TokenType::Identifier;
}

TokenType VM_CLexer::ScanNumber() {
  TakeDigits();
  if (!next_) VM_FatalError("%s", kEndInNumber);
  if (next_ == '.') return ScanFraction();
  if (next_ != 'e') return TokenType::Integer;
  Take();
  // The sign belongs to the number only if a digit follows it, as in 2e-3.
  if ((next_ == '+' || next_ == '-') && !rest_.empty() && IsDigit(rest_.front())) Take();
  TakeDigits();
  return TokenType::Float;
}

// Entered at the point, with the digits before it in text_, or with nothing there for a number
// such as .5.
TokenType VM_CLexer::ScanFraction() {
  Take();
  TakeDigits();
  // Also catches 1..2, because the first point has already been taken as part of the number.
  if (next_ == '.') VM_FatalError("Syntax Error : can't have two points in a floating point number.");
  if (next_ == 'e' || next_ == 'E') return ScanExponent();
  ReportEarlyEnd();
  return TokenType::Float;
}

TokenType VM_CLexer::ScanExponent() {
  Take();
  if (next_ != '+' && next_ != '-' && !IsDigit(next_)) {
    VM_FatalError("SyntaxError looking for a number but found: '%c'", next_);
  }
  // Takes the sign or the first digit, whichever the test above let through.
  Take();
  TakeDigits();
  return TokenType::Float;
}

TokenType VM_CLexer::ScanString() {
  // Read instead of Take keeps the quotes out of the token's text.
  Read();
  while (next_ != '"') {
    // The backslash is dropped and the next character taken unseen, so \" does not end the string.
    // Only \n and \t change their character; another one stands for itself.
    const bool escaped = next_ == '\\';
    if (escaped) Read();
    if (!next_) VM_FatalError("Unexpected end of file found while looking for a string constant.");
    Take();
    if (escaped && text_.back() == 'n') text_.back() = '\n';
    if (escaped && text_.back() == 't') text_.back() = '\t';
  }
  Read();
  return TokenType::String;
}

// Unlike a string, the text keeps its quotes and backslashes: 'A' is three characters long, and
// ParseInitialNumber finds the A at index 1.
TokenType VM_CLexer::ScanCharacter() {
  Take();
  while (next_ != '\'') {
    if (next_ == '\\') Take();
    if (!next_) VM_FatalError("Unexpected end of file found while looking for a char constant.");
    Take();
  }
  Take();
  return TokenType::Character;
}

TokenType VM_CLexer::ScanBlockComment() {
  constexpr size_t kShortest = std::string_view("/**/").size();
  while (text_.size() < kShortest || !text_.ends_with("*/")) {
    if (!next_) VM_FatalError("%s", kUnknownError);
    Take();
  }
  return TokenType::BlockComment;
}

TokenType VM_CLexer::ScanDirective() {
  TakeLine();
  for (const Spelling& directive : kDirectives) {
    if (!text_.starts_with(directive.text)) continue;
    // Leaves what follows the word as the token's text: "#checkpoint one" becomes " one". The
    // other directives keep the whole line.
    if (directive.type == TokenType::Checkpoint) text_.erase(0, directive.text.size());
    return directive.type;
  }
  VM_FatalError(
      "These preprocessor instructions are not implemented in this version. They are treated like line comments.");
}

TokenType VM_CLexer::ScanPunctuation() {
  for (const Spelling& mark : kPunctuation) {
    // next_ is no longer part of rest_, so the first character is compared apart from the others.
    // For a mark of one character the remainder is empty and matches at once.
    if (mark.text.front() != next_ || !rest_.starts_with(mark.text.substr(1))) continue;
    while (text_.size() < mark.text.size()) Take();
    if (text_.size() > 1 || text_ == "-" || text_ == "/" || text_ == ".") ReportEarlyEnd();
    return mark.type;
  }
  VM_FatalError("Syntax Error : '%c'", next_);
}

void VM_CLexer::TakeDigits() {
  while (IsDigit(next_)) Take();
}

// Stops in front of the '\n', which the next NextToken skips as a blank.
void VM_CLexer::TakeLine() {
  while (next_ && next_ != '\n') Take();
}

// Only logs, so the token is still returned.
void VM_CLexer::ReportEarlyEnd() const {
  if (!next_) LogPrintf("%s", kUnknownError);
}

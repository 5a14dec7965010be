#pragma once

#include <string>
#include <string_view>

#include "script/compiler/token.h"

// Ends a compilation whose error has been logged. It never leaves the compiler.
struct CompileFailure {
  std::string fatalError;
};

[[noreturn, gnu::format(printf, 1, 2)]] void VM_FatalError(const char* format, ...);

// Splits one source file into tokens. The text stays the caller's.
class VM_CLexer {
 public:
  VM_CLexer(int fileIndex, const char* path, std::string_view source);

  void NextToken(VM_CToken& token);

  int GetFileIndex() const { return fileIndex_; }
  // Both count the character after the last token as read.
  int GetLine() const { return line_; }
  int GetColumn() const { return column_; }

 private:
  void Read();
  void Take();
  TokenType Scan();
  TokenType ScanIdentifier();
  TokenType ScanNumber();
  TokenType ScanFraction();
  TokenType ScanExponent();
  TokenType ScanString();
  TokenType ScanCharacter();
  TokenType ScanBlockComment();
  TokenType ScanDirective();
  TokenType ScanPunctuation();
  void TakeDigits();
  void TakeLine();
  void ReportEarlyEnd() const;

  int fileIndex_;
  std::string_view rest_;
  char next_ = 0;  // 0 at the end of the file
  bool atEnd_ = false;
  int line_ = 1;
  int column_ = 1;
  std::string text_;
};

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A mistake in the content, worded as "file:line: what".
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One line of a table or text source, trimmed and in game text.
struct SourceLine {
  std::string file;
  int number = 0;
  std::string text;

  [[noreturn]] void Fail(const std::string& what) const;
  // The name in a "[name]" line; empty for any other.
  std::string_view Heading() const;
  int ParseInt(std::string_view digits) const;
  float ParseFloat(std::string_view digits) const;
};

// The lines of a UTF-8 file, without the blank ones and those that begin with #.
std::vector<SourceLine> ReadSourceLines(const std::string& file);

std::string_view Trim(std::string_view text);
// The pieces between the separators, trimmed.
std::vector<std::string> Split(std::string_view text, char separator);

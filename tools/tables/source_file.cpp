/*
 * Turns a content file into trimmed, numbered lines that can report their own mistakes.
 * ReadSourceLines cuts the file up with Split and converts each line to game text. A reader then
 * takes the line apart with Heading, ParseInt and ParseFloat. Whatever is wrong ends in Fail,
 * which throws a ContentError with the file and line number in front.
 */
#include "tools/tables/source_file.h"

#include <charconv>

#include "core/bytes.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

template <typename Number>
Number Parse(const SourceLine& line, std::string_view digits, const char* kind) {
  Number value{};
  const char* end = digits.data() + digits.size();
  const std::from_chars_result result = std::from_chars(digits.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12x" leaves ptr short of the end.
  // An empty string, a leading plus and a number too large for the type set ec.
  if (result.ec != std::errc() || result.ptr != end) line.Fail("'" + std::string(digits) + "' is not " + kind);
  return value;
}

}  // namespace

void SourceLine::Fail(const std::string& what) const {
  throw ContentError(file + ':' + std::to_string(number) + ": " + what);
}

std::string_view SourceLine::Heading() const {
  // "[]" gives an empty name too, so callers take it for an ordinary line. The view points into
  // text and lasts only as long as that is unchanged.
  if (!text.starts_with('[') || !text.ends_with(']')) return {};
  return std::string_view(text).substr(1, text.size() - 2);
}

int SourceLine::ParseInt(std::string_view digits) const { return Parse<int>(*this, digits, "a whole number"); }

float SourceLine::ParseFloat(std::string_view digits) const { return Parse<float>(*this, digits, "a number"); }

std::vector<SourceLine> ReadSourceLines(const std::string& file) {
  const std::optional<Bytes> contents = platform::ReadFile(file);
  if (!contents) throw ContentError(file + ": cannot be read");
  std::vector<SourceLine> lines;
  int number = 0;
  for (const std::string& utf8 : Split(AsText(*contents), '\n')) {
    // The number goes up before lines are skipped, so it matches what an editor shows.
    SourceLine line{file, ++number};
    if (utf8.empty() || utf8.starts_with('#')) continue;
    const std::optional<std::string> text = platform::ToGameText(utf8);
    if (!text) line.Fail("a character is not in Windows-1252");
    line.text = *text;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// There is at least one piece, even for empty text, so callers may use the first without a check.
// Neighbouring separators give an empty piece: "a||b" becomes "a", "" and "b".
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  while (true) {
    const size_t end = text.find(separator);
    pieces.emplace_back(Trim(text.substr(0, end)));
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

/*
 * Converts between game text, with one byte per character, and UTF-8, going through code points.
 * ToUtf8 has a result for each byte, while ToGameText gives up on the whole text at the first
 * malformed sequence or character without a byte. Comparison and lower case touch just A to Z. The
 * two writers share one test of stderr, so a given text goes out through one or the other.
 */
#include "platform/text.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>

namespace platform {
namespace {

// Bytes 0x80 to 0x9F; every other byte is its own code point.
constexpr unsigned kFirstRemapped = 0x80;
constexpr std::array<char32_t, 32> kRemapped = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsRemapped(char32_t code) { return code >= kFirstRemapped && code < kFirstRemapped + kRemapped.size(); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Needs a non-empty view. Success removes the character from its front; failure leaves it as it
// was.
std::optional<char32_t> TakeCodePoint(std::string_view& utf8) {
  const auto lead = static_cast<unsigned char>(utf8.front());
  // The leading one bits give the length: 0xE2 has three, so three bytes. A single one marks a
  // continuation byte, which cannot come first.
  const size_t ones = std::countl_one(lead);
  const size_t length = std::max<size_t>(ones, 1);
  if (ones == 1 || ones > 4 || length > utf8.size()) return std::nullopt;
  // Keeps the payload bits of the lead. For E2 82 AC that is 2, and the loop makes it 0x82 and
  // then 0x20AC.
  char32_t code = lead & (0x7F >> ones);
  for (const char next : utf8.substr(1, length - 1)) {
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = code << 6 | (next & 0x3F);
  }
  // Refuses a character below 0x80 spelled in several bytes, as C1 81 would be for 0x41.
  if (length > 1 && code < 0x80) return std::nullopt;
  utf8.remove_prefix(length);
  return code;
}

}  // namespace

char32_t ToCodePoint(char gameCharacter) {
  const char32_t byte = static_cast<unsigned char>(gameCharacter);
  return IsRemapped(byte) ? kRemapped[byte - kFirstRemapped] : byte;
}

std::optional<char> ToGameCharacter(char32_t codePoint) {
  // Code point 0x85 is held back here and then not found in the table, so it has no byte; 0x81 is
  // found and keeps its value.
  if (codePoint <= 0xFF && !IsRemapped(codePoint)) return static_cast<char>(codePoint);
  const auto found = std::ranges::find(kRemapped, codePoint);
  if (found == kRemapped.end()) return std::nullopt;
  return static_cast<char>(kFirstRemapped + (found - kRemapped.begin()));
}

std::string ToUtf8(std::string_view gameText) {
  std::string utf8;
  utf8.reserve(gameText.size());
  for (const char character : gameText) {
    const char32_t code = ToCodePoint(character);
    if (code < 0x80) {
      utf8 += character;
      continue;
    }
    // Three bytes are enough, because the largest code point in the table is 0x2122.
    if (code < 0x800) {
      utf8 += static_cast<char>(0xC0 | code >> 6);
    } else {
      utf8 += static_cast<char>(0xE0 | code >> 12);
      utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    }
    utf8 += static_cast<char>(0x80 | (code & 0x3F));
  }
  return utf8;
}

std::optional<std::string> ToGameText(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  while (!utf8.empty()) {
    const std::optional<char32_t> code = TakeCodePoint(utf8);
    const std::optional<char> character = code ? ToGameCharacter(*code) : std::nullopt;
    if (!character) return std::nullopt;
    text += *character;
  }
  return text;
}

std::string ToLower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), Lower);
  return lower;
}

// Texts of different lengths are unequal. Letters beyond ASCII must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, Lower, Lower); }

bool DebugOutputIsTerminal() {
  // Asked once; redirecting stderr later does not change the answer.
  static const bool isTerminal = isatty(STDERR_FILENO) == 1;
  return isTerminal;
}

void WriteDebugOutput(std::string_view gameText) {
  // No line break is added, and a zero byte in the text ends the output.
  if (!DebugOutputIsTerminal()) std::fputs(ToUtf8(gameText).c_str(), stderr);
}

void WriteNotice(std::string_view gameText) {
  if (DebugOutputIsTerminal()) std::fputs(ToUtf8(gameText).c_str(), stderr);
}

}  // namespace platform

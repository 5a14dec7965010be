#pragma once

#include <optional>
#include <string>
#include <string_view>

// The game's text is Windows-1252, one byte a character; the system's is UTF-8.
namespace platform {

char32_t ToCodePoint(char gameCharacter);
std::optional<char> ToGameCharacter(char32_t codePoint);

std::string ToUtf8(std::string_view gameText);
// Nothing when the text is not UTF-8 or holds a character that the game has no byte for.
std::optional<std::string> ToGameText(std::string_view utf8);

// These fold A to Z only.
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Writes game text to the debugger output, which is stderr unless that is a terminal: someone who starts the game from
// one reads only its notices there, and the log file has the rest.
void WriteDebugOutput(std::string_view gameText);
// A line that whoever started the game should read: to stderr when it is a terminal, where the debugger output is not
// written. Elsewhere the line reaches stderr as part of the debugger output.
void WriteNotice(std::string_view gameText);
bool DebugOutputIsTerminal();

}  // namespace platform

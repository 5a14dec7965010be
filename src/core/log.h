#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"

// A line is written when its level shares a bit with the mask given to SetLogLevel.
constexpr uint32_t kLogGeneral = 1;
constexpr uint32_t kLogWorlds = 4;
constexpr uint32_t kLogSound = 16;
constexpr uint32_t kLogAlways = 0x80000000;
constexpr uint32_t kLogEverything = 0xFFFFFFFF;

// Formatted text is cut to this many characters.
constexpr size_t kMaxLogLine = 2047;

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Log(std::string_view text) = 0;
};

// The game's sink: every line goes to the debugger output and, at once, to the file named after the title.
class DebugConsole final : public LogSink {
 public:
  explicit DebugConsole(std::string_view title, bool withLogFile = true);
  void Log(std::string_view text) override;

 private:
  platform::FilePtr file_;
};

void SetLogLevel(uint32_t mask);
// The sink stays the caller's. Without one, lines go to the debugger output.
void SetLogSink(LogSink* sink);

// Lines get no prefix and no newline but their own.
[[gnu::format(printf, 2, 3)]] void LogMessage(uint32_t level, const char* format, ...);
[[gnu::format(printf, 1, 2)]] void LogPrintf(const char* format, ...);
// A line for whoever started the game too, such as what went wrong: logged at every level, and shown on the terminal
// that takes no other line.
[[gnu::format(printf, 1, 2)]] void LogNotice(const char* format, ...);
// Always false, for the caller to return.
bool LogSourceError(int line, const char* file, const char* text, const char* detail);

[[gnu::format(printf, 1, 2)]] std::string FormatText(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string FormatTextFromList(const char* format, va_list arguments);

/*
 * Filters messages by level, formats them, and passes each line to the current sink or, without
 * one, to the debugger output. The mask and the sink are shared by the whole program and have no
 * lock, so set them before other threads log.
 */
#include "core/log.h"

#include "platform/text.h"

namespace {

// Zero lets nothing through, not even kLogAlways, until SetLogLevel is called.
uint32_t levelMask = 0;
LogSink* currentSink = nullptr;

[[gnu::format(printf, 2, 0)]] void LogFromList(uint32_t level, const char* format, va_list arguments) {
  // Tested before formatting, so a muted line costs next to nothing.
  if ((level & levelMask) == 0) return;
  const std::string line = FormatTextFromList(format, arguments);
  if (currentSink) {
    currentSink->Log(line);
  } else {
    platform::WriteDebugOutput(line);
  }
}

}  // namespace

DebugConsole::DebugConsole(std::string_view title, bool withLogFile) {
  if (withLogFile) file_ = platform::OpenFile(std::string(title) + ".log", "wt");
}

void DebugConsole::Log(std::string_view text) {
  platform::WriteDebugOutput(text);
  if (!file_ || text.empty()) return;
  std::fwrite(text.data(), 1, text.size(), file_.get());
  // Hands each line to the system at once, so that it is not lost in the buffer if the program
  // crashes.
  std::fflush(file_.get());
}

void SetLogLevel(uint32_t mask) { levelMask = mask | kLogAlways; }

void SetLogSink(LogSink* sink) { currentSink = sink; }

void LogMessage(uint32_t level, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  LogFromList(level, format, arguments);
  va_end(arguments);
}

void LogPrintf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  LogFromList(kLogGeneral, format, arguments);
  va_end(arguments);
}

void LogNotice(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::string line = FormatTextFromList(format, arguments);
  va_end(arguments);
  // Passed through "%s" because the line is already formatted, and a percent sign in it would be
  // taken for a directive. The notice below does not depend on the mask.
  LogMessage(kLogAlways, "%s", line.c_str());
  platform::WriteNotice(line);
}

bool LogSourceError(int line, const char* file, const char* text, const char* detail) {
  LogPrintf("\n%s(%i): %s (%s)\n", file, line, detail, text);
  return false;
}

std::string FormatText(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = FormatTextFromList(format, arguments);
  va_end(arguments);
  return text;
}

std::string FormatTextFromList(const char* format, va_list arguments) {
  char buffer[kMaxLogLine + 1];
  // vsnprintf cuts and still ends the text with a zero: 3000 characters come out as 2047. A
  // negative result, a formatting error, gives an empty string.
  return std::vsnprintf(buffer, sizeof buffer, format, arguments) < 0 ? "" : buffer;
}

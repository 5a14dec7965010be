#pragma once

#include <string>

#include "core/log.h"

// Takes every log line for as long as it lives.
class LogCapture final : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;

  void Log(std::string_view text) override { text_ += text; }

  const std::string& Text() const { return text_; }
  bool Contains(std::string_view part) const { return text_.find(part) != std::string::npos; }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
};

#pragma once

#include <sys/types.h>

#include <string>

#include "graphics/pictures/picture.h"

// An X server of its own, which is the DISPLAY of this process and its children for as long as it lives. Throws when
// it does not start.
class VirtualDisplay {
 public:
  // Any free number, unless one is asked for.
  static constexpr int kAnyNumber = -1;

  VirtualDisplay(int width, int height, int number = kAnyNumber);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& Name() const { return name_; }
  // Runs xdotool, as in Send("mousemove 10 20 click 1").
  [[nodiscard]] bool Send(const std::string& input) const;
  // Top row first.
  Picture Screen() const;

 private:
  void Stop();

  std::string name_;
  std::string folder_;
  pid_t server_ = -1;
};

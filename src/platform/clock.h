#pragma once

#include <cstdint>

namespace platform {

// The one clock of the program: milliseconds since it started. Wraps after 49 days, so subtract before comparing.
uint32_t Milliseconds();

// While one of these exists, the clock stands still except when it is advanced.
class ManualClock {
 public:
  explicit ManualClock(uint32_t start = 0);
  ~ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  void Advance(uint32_t milliseconds);
};

}  // namespace platform

/*
 * Gives the time from the steady clock, or from a counter that stands in for it while a
 * ManualClock exists.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>

namespace platform {
namespace {

// Decoder threads read the clock too.
std::atomic<bool> manual = false;
std::atomic<uint32_t> manualTime = 0;

}  // namespace

uint32_t Milliseconds() {
  if (manual) return manualTime;
  using Clock = std::chrono::steady_clock;
  // The first call to get here sets the zero point.
  static const Clock::time_point start = Clock::now();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

ManualClock::ManualClock(uint32_t start) {
  // Set before the flag, so that no thread sees the manual clock with an old time.
  manualTime = start;
  manual = true;
}

ManualClock::~ManualClock() { manual = false; }

void ManualClock::Advance(uint32_t milliseconds) { manualTime += milliseconds; }

}  // namespace platform

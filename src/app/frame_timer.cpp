/*
 * Splits clock time two ways: whole 20 ms simulation steps, and a frame time smoothed as seven
 * eighths old and one eighth new, which is then divided among sub-steps.
 */
#include "app/frame_timer.h"

#include "core/numbers.h"
#include "platform/clock.h"

namespace {

constexpr float kLongestSubStep = 1.0f / 30;

}  // namespace

void FrameTimer::Reset() {
  steps_ = 0;
  subSteps_ = 0;
  smoothed_ = kLongestSubStep;
  lastTime_ = stepBase_ = platform::Milliseconds();
}

void FrameTimer::Update() {
  const uint32_t now = platform::Milliseconds();
  steps_ = static_cast<int>((now - stepBase_) / kStepMilliseconds);
  // Only whole steps are taken off, so 50 ms gives 2 steps and leaves 10 ms for the next update.
  stepBase_ += steps_ * kStepMilliseconds;

  const auto elapsed = static_cast<float>((now - lastTime_) * 0.001);
  lastTime_ = now;
  smoothed_ = (smoothed_ * 7.0f + elapsed) * 0.125f;
  subSteps_ = smoothed_ > kLongestSubStep ? 1 + ToInt(smoothed_ * 29.999998f) : 1;
  frameTime_ = smoothed_ / static_cast<float>(subSteps_);
}

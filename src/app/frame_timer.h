#pragma once

#include <cstdint>

// Turns the clock into whole steps for the simulation, and into a smoothed frame time for what is shown.
class FrameTimer {
 public:
  static constexpr uint32_t kStepMilliseconds = 20;
  static constexpr float kStepSeconds = 0.02f;

  FrameTimer() { Reset(); }

  // Forgets the time so far, such as that spent loading.
  void Reset();
  void Update();

  int Steps() const { return steps_; }
  // Below 30 frames a second, a frame is shown as several sub-steps, of FrameTime each.
  int SubSteps() const { return subSteps_; }
  float FrameTime() const { return frameTime_; }

 private:
  uint32_t lastTime_ = 0;
  uint32_t stepBase_ = 0;
  float smoothed_ = 0;
  float frameTime_ = 1.0f / 60;
  int steps_ = 0;
  int subSteps_ = 0;
};

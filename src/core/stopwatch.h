#pragma once

#include "platform/clock.h"

inline float GetSeconds() { return static_cast<float>(platform::Milliseconds() * 0.001); }

// One reading of the clock.
class TimeSample {
 public:
  void Capture() { milliseconds_ = platform::Milliseconds(); }
  double GetSeconds() const { return milliseconds_ * 0.001; }
  uint32_t MillisecondsSince(const TimeSample& earlier) const { return milliseconds_ - earlier.milliseconds_; }

 private:
  uint32_t milliseconds_ = 0;
};

// Adds up the time between each Start and its Stop.
class Stopwatch {
 public:
  void Reset() { *this = Stopwatch(); }

  void Start() {
    startSample_.Capture();
    running_ = true;
  }

  void Stop() {
    TimeSample stopSample;
    stopSample.Capture();
    if (running_) accumulatedMs_ += stopSample.MillisecondsSince(startSample_);
    running_ = false;
  }

  // As of the last Stop.
  double GetElapsedMs() const { return accumulatedMs_; }

 private:
  double accumulatedMs_ = 0;
  TimeSample startSample_;
  bool running_ = false;
};

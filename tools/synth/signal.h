#pragma once

#include <cstddef>
#include <vector>

// One channel of sound, full scale at 1. Times are in seconds and frequencies in hertz.
using Signal = std::vector<float>;

constexpr int kSampleRate = 32000;
constexpr float kSampleTime = 1.0f / kSampleRate;

size_t SampleCount(float seconds);
float Duration(const Signal& signal);
float Peak(const Signal& signal);
float RootMeanSquare(const Signal& signal);

// Calls a function of the time for each sample, in order.
template <typename Function>
Signal Generate(float seconds, Function valueAt) {
  Signal signal(SampleCount(seconds));
  for (size_t i = 0; i < signal.size(); ++i) signal[i] = valueAt(static_cast<float>(i) * kSampleTime);
  return signal;
}

template <typename Function>
Signal Shaped(Signal signal, Function gainAt) {
  for (size_t i = 0; i < signal.size(); ++i) signal[i] *= gainAt(static_cast<float>(i) * kSampleTime);
  return signal;
}

Signal Noise(float seconds);
// Noise that starts at once and falls to 1/e in the decay time.
Signal NoiseBurst(float decay);

// One of the ways in which a struck or plucked thing vibrates.
struct Partial {
  float frequency = 0;
  float strength = 0;
  float decay = 0;
};
// Lasts until the partials have died away.
Signal Ring(const std::vector<Partial>& partials);

// Lengthens the target if need be.
void Mix(Signal& target, const Signal& part, float start = 0, float gain = 1);
Signal Faded(Signal signal, float fadeIn, float fadeOut);
Signal Normalized(Signal signal, float peak = 1);
// Lays whatever sounds past that length over the beginning, so that the result repeats without a seam.
Signal Looped(const Signal& signal, float seconds);

// Counts cycles at a frequency that may change from sample to sample.
class Phase {
 public:
  // From 0 up to 1.
  float Advance(float frequency) {
    value_ += frequency * kSampleTime;
    if (value_ >= 1) value_ -= 1;
    return value_;
  }

 private:
  float value_ = 0;
};

// The sine of so many whole turns.
float Sine(float turns);

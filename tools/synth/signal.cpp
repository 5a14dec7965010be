/*
 * Provides the operations on samples that the instruments and effects are built from: making noise
 * and decaying partials, then mixing, fading, scaling and looping them. Times become sample counts
 * through SampleCount. Mix and AddPartial add to their target in place and lengthen it if needed,
 * while the rest return a new signal or a number.
 */
#include "tools/synth/signal.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/numbers.h"
#include "core/random.h"

namespace {

// After so many decay times a sound is 60 dB down.
constexpr float kDecaysToSilence = 7;

void AddPartial(Signal& signal, const Partial& partial) {
  const double angle = 2 * std::numbers::pi * partial.frequency / kSampleRate;
  // The factor from one sample to the next that brings the partial down to 1/e after the decay
  // time, which must be above 0.
  const double damping = std::exp(-1.0 / (partial.decay * kSampleRate));
  const double feedback = 2 * damping * std::cos(angle);
  const size_t count = SampleCount(partial.decay * kDecaysToSilence);
  signal.resize(std::max(signal.size(), count));

  // A damped sine follows from its last two values, which is far cheaper than working out each.
  double value = 0;
  // Sample n is strength * damping^n * sin(n * angle), so value and next start as samples 0 and 1.
  // Starting from zero avoids a click. The recursion runs in double because rounding errors carry
  // over from step to step.
  double next = partial.strength * damping * std::sin(angle);
  for (size_t i = 0; i < count; ++i) {
    signal[i] += static_cast<float>(value);
    const double afterNext = feedback * next - damping * damping * value;
    value = next;
    next = afterNext;
  }
}

}  // namespace

// A negative time counts as 0; 0.002 seconds gives 64 samples.
size_t SampleCount(float seconds) { return std::max(RoundToInt(double{seconds} * kSampleRate), 0); }

float Duration(const Signal& signal) { return static_cast<float>(signal.size()) * kSampleTime; }

float Peak(const Signal& signal) {
  float peak = 0;
  for (const float sample : signal) peak = std::max(peak, std::abs(sample));
  return peak;
}

float RootMeanSquare(const Signal& signal) {
  // The 0.0 makes the sum run in double; a float sum would lose small samples in a long signal.
  const double energy = std::inner_product(signal.begin(), signal.end(), signal.begin(), 0.0);
  return signal.empty() ? 0 : static_cast<float>(std::sqrt(energy / static_cast<double>(signal.size())));
}

float Sine(float turns) { return std::sin(2 * kPi * turns); }

Signal Noise(float seconds) {
  return Generate(seconds, [](float) { return RandBetween(-1, 1); });
}

Signal NoiseBurst(float decay) {
  return Shaped(Noise(decay * kDecaysToSilence), [=](float time) { return std::exp(-time / decay); });
}

Signal Ring(const std::vector<Partial>& partials) {
  Signal signal;
  for (const Partial& partial : partials) {
    // Partials from 14400 Hz up are skipped, so a ring with no others is empty.
    if (partial.frequency < kSampleRate * 0.45f) AddPartial(signal, partial);
  }
  return signal;
}

void Mix(Signal& target, const Signal& part, float start, float gain) {
  const size_t offset = SampleCount(start);
  // Must come before the pointer is taken, since growing may move the samples. The part must not
  // be the target itself, which changes here.
  target.resize(std::max(target.size(), offset + part.size()));
  float* out = target.data() + offset;
  for (const float sample : part) *out++ += sample * gain;
}

Signal Faded(Signal signal, float fadeIn, float fadeOut) {
  // A quarter of a sine, so that noise keeps its power where one fade overlaps another.
  const auto fade = [&](auto sample, float seconds) {
    // A fade longer than the signal is squeezed into its length. With a count of 0 the loop never
    // runs, so nothing divides by zero.
    const size_t count = std::min(SampleCount(seconds), signal.size());
    for (size_t i = 0; i < count; ++i) *sample++ *= Sine(0.25f * static_cast<float>(i) / static_cast<float>(count));
  };
  fade(signal.begin(), fadeIn);
  // The same curve run from the end backwards, so the very last sample becomes 0.
  fade(signal.rbegin(), fadeOut);
  return signal;
}

Signal Normalized(Signal signal, float peak) {
  const float found = Peak(signal);
  // Silence has no peak to scale by and is returned as it is.
  if (found == 0) return signal;
  return Shaped(std::move(signal), [gain = peak / found](float) { return gain; });
}

Signal Looped(const Signal& signal, float seconds) {
  Signal loop(SampleCount(seconds));
  // The length must come to at least one sample, or the remainder has no divisor. With 8 seconds,
  // sample 256000 lands on sample 0, and a longer tail wraps round as often as it needs.
  for (size_t i = 0; i < signal.size(); ++i) loop[i % loop.size()] += signal[i];
  return loop;
}

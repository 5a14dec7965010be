#include "tools/synth/filters.h"

#include <cmath>
#include <utility>

#include "core/numbers.h"

namespace {

// The sharpness at which a filter has no bump at its corner.
constexpr float kFlat = 0.7071f;
// Keeps fading feedback away from denormal numbers, which are very slow.
constexpr float kFloor = 1e-15f;

struct Blend {
  float low = 0;
  float band = 0;
  float high = 0;
};

// A state-variable filter, which gives all three responses at once.
Signal Filter(Signal signal, float frequency, float sharpness, Blend blend) {
  const float gain = std::tan(kPi * frequency * kSampleTime);
  const float damping = 1 / sharpness;
  const float scale = 1 / (1 + gain * (gain + damping));
  float bandState = 0;
  float lowState = 0;
  for (float& sample : signal) {
    const float high = (sample + kFloor - (gain + damping) * bandState - lowState) * scale;
    const float band = gain * high + bandState;
    const float low = gain * band + lowState;
    bandState = band + gain * high;
    lowState = low + gain * band;
    sample = blend.low * low + blend.band * damping * band + blend.high * high;
  }
  return signal;
}

// The sound bouncing between two walls, a little duller each time.
Signal Echoes(Signal signal, float delay, float seconds) {
  const size_t lag = SampleCount(delay);
  const float feedback = std::pow(0.001f, delay / seconds);
  float dulled = 0;
  for (size_t i = lag; i < signal.size(); ++i) {
    dulled = Lerp(dulled, signal[i - lag] + kFloor, 0.7f);
    signal[i] += feedback * dulled;
  }
  return signal;
}

// Smears each echo into many without colouring the sound.
void Diffuse(Signal& signal, float delay) {
  constexpr float kFeedback = 0.6f;
  Signal line(SampleCount(delay));
  size_t position = 0;
  for (float& sample : signal) {
    const float delayed = line[position];
    line[position] = sample + kFloor + kFeedback * delayed;
    sample = delayed - kFeedback * line[position];
    if (++position == line.size()) position = 0;
  }
}

}  // namespace

Signal LowPass(Signal signal, float frequency) { return Filter(std::move(signal), frequency, kFlat, {.low = 1}); }

Signal HighPass(Signal signal, float frequency) { return Filter(std::move(signal), frequency, kFlat, {.high = 1}); }

Signal BandPass(Signal signal, float frequency, float sharpness) {
  return Filter(std::move(signal), frequency, sharpness, {.band = 1});
}

Signal Reverberation(const Signal& signal, float seconds, float size) {
  Signal source = signal;
  source.resize(signal.size() + SampleCount(seconds));
  // The lowest notes would only boom.
  source = HighPass(std::move(source), 160);

  Signal room;
  for (const float delay : {0.0293f, 0.0337f, 0.0379f, 0.0419f, 0.0467f, 0.0523f}) {
    Mix(room, Echoes(source, delay * size, seconds), delay * size, 0.2f);
  }
  for (const float delay : {0.0113f, 0.0047f, 0.0017f}) Diffuse(room, delay * size);
  return room;
}

Signal WithReverberation(Signal signal, float seconds, float amount) {
  Mix(signal, Reverberation(signal, seconds), 0, amount);
  return signal;
}

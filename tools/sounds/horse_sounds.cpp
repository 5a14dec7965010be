#include "tools/sounds/horse_sounds.h"

#include <cmath>
#include <span>
#include <utility>

#include "core/random.h"
#include "tools/synth/filters.h"
#include "tools/synth/instruments.h"

namespace {

struct Footfall {
  float moment = 0;  // as a fraction of the stride
  float weight = 0;
  float pitch = 0;
};

struct Gait {
  std::span<const Footfall> footfalls;
  float stride = 0;    // seconds, so that the race's repeats of a sound keep the rhythm
  float hardness = 0;  // of the ground: 0 for deep turf
};

// Hind, hind, fore, leading fore, and then the horse is in the air.
constexpr Footfall kGallopFootfalls[] = {{0, 0.65f, 0.9f}, {0.18f, 0.8f, 1}, {0.33f, 0.7f, 1.15f}, {0.54f, 1, 1.05f}};
// The feet of a diagonal pair land almost together.
constexpr Footfall kTrotFootfalls[] = {{0, 1, 1.1f}, {0.04f, 0.5f, 0.95f}, {0.5f, 0.9f, 0.92f}, {0.545f, 0.5f, 1}};
constexpr Gait kGallop{kGallopFootfalls, 0.46f, 0.22f};
constexpr Gait kTrot{kTrotFootfalls, 0.5f, 0.7f};

Signal Hoofbeat(float pitch, float hardness) {
  pitch *= RandBetween(0.93f, 1.07f);
  Signal beat = Ring({{74 * pitch, 0.6f, 0.028f}, {131 * pitch, 0.5f, 0.02f}, {223 * pitch, 0.35f, 0.014f}});
  Mix(beat, Normalized(BandPass(NoiseBurst(0.018f), 360 * pitch, 0.9f)), 0, 0.75f);
  Mix(beat, WoodBlock(620 * pitch), 0.003f, hardness * 0.7f);
  // The earth that the hoof throws up.
  Mix(beat, Faded(BandPass(NoiseBurst(0.03f), 2400, 0.7f), 0.01f, 0), 0.008f, 0.16f);
  return Faded(HighPass(std::move(beat), 40), 0.001f, 0.02f);
}

Signal Strides(const Gait& gait, int count) {
  Signal strides;
  for (int stride = 0; stride < count; ++stride) {
    for (const Footfall& foot : gait.footfalls) {
      const float start = (static_cast<float>(stride) + foot.moment) * gait.stride + RandBetween(0, 0.008f);
      const float weight = foot.weight * RandBetween(0.85f, 1);
      Mix(strides, Hoofbeat(foot.pitch, gait.hardness), start, weight);
    }
  }
  return strides;
}

Signal Breath(float seconds) {
  const Signal air = Noise(seconds);
  Signal breath = BandPass(air, RandBetween(480, 620), 2.5f);
  Mix(breath, BandPass(air, RandBetween(1200, 1600), 3), 0, 0.5f);
  return Normalized(Faded(LowPass(std::move(breath), 3500), seconds * 0.12f, seconds * 0.85f));
}

Signal BitJingle() {
  Signal jingle;
  for (int link = 0; link < 4; ++link) {
    const float frequency = RandBetween(3200, 5200);
    const float start = RandBetween(0, 0.14f);
    Mix(jingle, Ring({{frequency, 1, 0.02f}, {frequency * 1.47f, 0.6f, 0.015f}}), start);
  }
  return jingle;
}

// Every horse fits a whole number of strides into the loop, but not the same number, so they drift in and out of step.
Signal Field(Gait gait, float brightness) {
  constexpr float kSeconds = 7;
  const int usualStrides = static_cast<int>(kSeconds / gait.stride);
  Signal field;
  for (int horse = 0; horse < 12; ++horse) {
    const int strides = usualStrides - 1 + horse % 4;
    gait.stride = kSeconds / static_cast<float>(strides);
    const float start = RandBetween(0, gait.stride);
    const float nearness = RandBetween(0.4f, 1);
    Mix(field, Strides(gait, strides), start, nearness);
  }
  return Looped(WithReverberation(LowPass(std::move(field), brightness), 0.6f, 0.5f), kSeconds);
}

}  // namespace

Signal GallopStride() {
  Signal stride = Strides(kGallop, 1);
  // A galloping horse breathes out once a stride, as its forelegs land.
  Mix(stride, Breath(0.22f), 0.17f, 0.16f);
  return stride;
}

Signal TrotStrides() {
  Signal strides = Strides(kTrot, 2);
  const float start = RandBetween(0, 0.7f);
  Mix(strides, BitJingle(), start, 0.025f);
  return strides;
}

Signal RestlessSteps() {
  Signal steps;
  Mix(steps, BitJingle(), 0.3f, 0.05f);
  float start = 0;
  for (const float pitch : {1.0f, 0.88f, 1.08f, 0.94f}) {
    const float weight = RandBetween(0.5f, 1);
    Mix(steps, Hoofbeat(pitch, 0.45f), start, weight);
    start += RandBetween(0.3f, 0.55f);
  }
  return steps;
}

Signal Snort() {
  // The nostrils flutter, and slow down as the air runs out.
  const float rate = RandBetween(34, 44);
  Phase flutter;
  return Shaped(Breath(RandBetween(0.6f, 0.85f)), [&](float time) {
    const float opening = 0.5f + 0.5f * Sine(flutter.Advance(rate - 16 * time));
    return (0.2f + opening * opening) * std::exp(-time);
  });
}

Signal GallopingField() { return Field(kGallop, 900); }

Signal TrottingField() { return Field(kTrot, 1800); }

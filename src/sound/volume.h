#pragma once

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

// Volumes are in hundredths of a decibel.
constexpr int kFullVolume = 0;
constexpr int kSilence = -10000;

inline int VolumeFromFactor(float factor) {
  return factor > 0 ? std::max(ToInt(2000 * std::log10(double{factor})), kSilence) : kSilence;
}

inline float FactorFromVolume(int volume) { return static_cast<float>(std::pow(10.0, volume * 0.0005)); }

// What the mixer is given: silence is really silent.
inline float GainFromVolume(int volume) { return volume > kSilence ? FactorFromVolume(volume) : 0; }

// A straight line from full volume at the minimum distance to silence at the maximum.
inline int VolumeAtDistance(float distance, float minDistance, float maxDistance) {
  if (!(distance <= maxDistance)) return kSilence;
  if (distance < minDistance || minDistance >= maxDistance) return kFullVolume;
  const double span = double{maxDistance} - minDistance;
  return std::clamp(ToInt(10000.0 * minDistance / span - ToInt(10000.0 * distance / span)), kSilence, kFullVolume);
}

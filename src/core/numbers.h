#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <type_traits>

constexpr float kPi = std::numbers::pi_v<float>;

// The one way from a real number to a whole one: toward zero, saturating, and 0 for NaN.
constexpr int ToInt(double value) {
  if (value >= INT_MAX) return INT_MAX;
  if (value > INT_MIN) return static_cast<int>(value);
  return value <= INT_MIN ? INT_MIN : 0;
}

// Halves go away from zero.
inline int RoundToInt(double value) { return ToInt(std::round(value)); }

// For sums and products worked out in 64 bits.
constexpr int SaturateToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// The number behind an enumerator, as files, peers and scripts know it.
template <typename Enum>
constexpr std::underlying_type_t<Enum> CodeOf(Enum value) {
  return static_cast<std::underlying_type_t<Enum>>(value);
}

template <typename Container>
constexpr bool IsIndexOf(int64_t index, const Container& container) {
  return index >= 0 && index < static_cast<int64_t>(std::size(container));
}

template <typename T>
constexpr T Lerp(const T& from, const T& to, float fraction) {
  return from + (to - from) * fraction;
}

// Eases from 0 at `from` to 1 at `to`, which may be the smaller, and is level beyond them.
constexpr float Ramp(float value, float from, float to) {
  const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

/*
 * Turns positions into colours and noise. A gradient reduces a point to one number, 0 at its start
 * and 1 at its end, and ColorAt looks up the colour through MixColors, whose held fraction lets
 * the end colours carry on outside. The noise functions build on each other: HashNoise gives
 * values at whole coordinates, SmoothNoise blends them and FractalNoise sums layers.
 */
#include "tools/paint/paint.h"

#include <algorithm>
#include <cmath>

#include "core/color.h"
#include "core/numbers.h"

namespace {

uint8_t ToChannel(float value) { return static_cast<uint8_t>(std::clamp(RoundToInt(value), 0, 255)); }

uint32_t ColorAt(const std::vector<ColorStop>& stops, float position) {
  size_t next = 1;
  while (next + 1 < stops.size() && stops[next].position < position) ++next;
  // With stops at 0, 0.5 and 1, position 0.7 lies between the last two, at fraction 0.4. Fewer
  // than two stops make at() throw.
  const ColorStop &from = stops.at(next - 1), &to = stops.at(next);
  return MixColors(from.color, to.color, (position - from.position) / (to.position - from.position));
}

}  // namespace

Paint LinearGradient(Point from, Point to, const std::vector<ColorStop>& stops) {
  const Point axis = to - from;
  // Divided by the squared length, so that the dot product below gives 0 at `from` and 1 at `to`.
  // The two points must differ.
  const Point slope = axis * (1 / (axis.x * axis.x + axis.y * axis.y));
  // Captures copies, stops included, because the paint outlives this call.
  return [=](Point point) { return ColorAt(stops, (point.x - from.x) * slope.x + (point.y - from.y) * slope.y); };
}

Paint RadialGradient(Point center, float radius, const std::vector<ColorStop>& stops) {
  return [=](Point point) { return ColorAt(stops, std::hypot(point.x - center.x, point.y - center.y) / radius); };
}

uint32_t MixColors(uint32_t from, uint32_t to, float fraction) {
  const auto mix = [&](auto channelOf) {
    return ToChannel(Lerp<float>(channelOf(from), channelOf(to), std::clamp(fraction, 0.0f, 1.0f)));
  };
  return MakeColor(mix(RedOf), mix(GreenOf), mix(BlueOf), mix(AlphaOf));
}

uint32_t WithAlpha(uint32_t color, float alpha) {
  return MakeColor(RedOf(color), GreenOf(color), BlueOf(color), ToChannel(alpha * 255));
}

uint32_t Brightened(uint32_t color, float factor) {
  return MakeColor(ToChannel(RedOf(color) * factor), ToChannel(GreenOf(color) * factor),
                   ToChannel(BlueOf(color) * factor), AlphaOf(color));
}

float HashNoise(int x, int y, int seed) {
  // Unsigned, so that overflow wraps and negative cells work. The 1 keeps cell (0, 0) with seed 0
  // from staying 0 through all the steps below.
  uint32_t hash = static_cast<uint32_t>(x) * 0x9E3779B1u + static_cast<uint32_t>(y) * 0x85EBCA77u +
                  static_cast<uint32_t>(seed) * 0xC2B2AE3Du + 1;
  hash = (hash ^ hash >> 16) * 0x7FEB352Du;
  hash = (hash ^ hash >> 15) * 0x846CA68Bu;
  return static_cast<float>((hash ^ hash >> 16) & 0xFFFF) / 0xFFFF;
}

float SmoothNoise(Point point, int seed, int period) {
  const int x = ToInt(std::floor(point.x)), y = ToInt(std::floor(point.y));
  // The remainder of a negative cell is negative, hence the second one: with period 4, cell -1
  // becomes 3.
  const auto wrap = [&](int cell) { return period > 0 ? (cell % period + period) % period : cell; };
  const auto along = [&](int row) {
    return Lerp(HashNoise(wrap(x), wrap(row), seed), HashNoise(wrap(x + 1), wrap(row), seed), Ramp(point.x - x, 0, 1));
  };
  return Lerp(along(y), along(y + 1), Ramp(point.y - y, 0, 1));
}

float FractalNoise(Point point, int octaves, int seed, int period) {
  float sum = 0, weights = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    const int frequency = 1 << octave;
    // The period grows with the frequency, so that every octave still tiles over the caller's
    // period.
    sum += SmoothNoise(point * frequency, seed + octave, period * frequency) / frequency;
    weights += 1.0f / frequency;
  }
  // Three octaves weigh 1 + 0.5 + 0.25, and dividing by 1.75 keeps the result within 0 to 1. There
  // must be at least one octave.
  return sum / weights;
}

#pragma once

#include <vector>

#include "core/matrix4.h"
#include "core/numbers.h"

// The arithmetic of posing. Angles are degrees, and a positive pitch lowers the nose.

constexpr float kDegree = kPi / 180;

// A point of the side view.
constexpr Vector3 Side(float z, float y) { return {0, y, z}; }
constexpr Vector3 Across(const Vector3& point, float x) { return {x, point.y, point.z}; }

Matrix4 Pitch(float degrees, const Vector3& pivot = {});
// A positive turn is to the left.
Matrix4 Turn(float degrees, const Vector3& pivot = {});
// The pitch that makes one direction of the side view another.
float PitchBetween(const Vector3& from, const Vector3& to);

// Where a limb of two bones has its joint, which sticks out toward `bend`.
Vector3 MiddleJoint(const Vector3& root, const Vector3& end, float upperLength, float lowerLength, const Vector3& bend);

// Between -1 and 1, once for each whole `phase`, and highest at `peak`.
float Wave(float phase, float peak = 0);

// A smooth curve through one field of keys that are in rising order of their field `at`. It is level beyond them.
template <typename Key>
float Along(const std::vector<Key>& keys, float Key::*field, float at) {
  at = std::clamp(at, keys.front().at, keys.back().at);
  size_t next = 1;
  while (keys[next].at < at) ++next;
  const Key& from = keys[next - 1];
  const Key& to = keys[next];
  const float span = to.at - from.at;
  const auto slope = [&](const Key& a, const Key& b) { return (b.*field - a.*field) / (b.at - a.at) * span; };
  const float leaving = slope(keys[next > 1 ? next - 2 : 0], to);
  const float arriving = slope(from, keys[std::min(next + 1, keys.size() - 1)]);
  const float t = (at - from.at) / span;
  return Lerp(from.*field, to.*field, Ramp(t, 0, 1)) + t * (1 - t) * (leaving * (1 - t) - arriving * t);
}

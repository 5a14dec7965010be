/*
 * Provides the rotations, joint positions and periodic curve from which poses are built, as
 * functions that keep no state.
 */
#include "tools/horses/rigging.h"

namespace {

Matrix4 Rotation(Axis axis, float degrees, const Vector3& pivot) {
  // Moves the pivot to the origin, turns, and moves it back.
  return MatrixTranslation(-pivot) * MatrixAxisRotation(axis, degrees * kDegree) * MatrixTranslation(pivot);
}

}  // namespace

Matrix4 Pitch(float degrees, const Vector3& pivot) { return Rotation(Axis::X, degrees, pivot); }

Matrix4 Turn(float degrees, const Vector3& pivot) { return Rotation(Axis::Y, degrees, pivot); }

float PitchBetween(const Vector3& from, const Vector3& to) {
  return std::atan2(from.y * to.z - from.z * to.y, from.y * to.y + from.z * to.z) / kDegree;
}

Vector3 MiddleJoint(const Vector3& root, const Vector3& end, float upperLength, float lowerLength,
                    const Vector3& bend) {
  const float distance = (end - root).Length();
  const Vector3 along = (end - root).Normalized();
  // Out of reach, the limb is straight and the joint divides it in proportion to the bones.
  if (distance >= upperLength + lowerLength) return Lerp(root, end, upperLength / (upperLength + lowerLength));
  // The law of cosines. Bones of 0.39 and 0.37 over a distance of 0.6 put the joint 0.313 along
  // the line and 0.233 aside.
  const float ahead = (distance * distance + upperLength * upperLength - lowerLength * lowerLength) / (2 * distance);
  const float aside = std::sqrt(std::max(upperLength * upperLength - ahead * ahead, 0.0f));
  return root + along * ahead + (bend - along * bend.Dot(along)).Normalized() * aside;
}

float Wave(float phase, float peak) { return std::cos(2 * kPi * (phase - peak)); }

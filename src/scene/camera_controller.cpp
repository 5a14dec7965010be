/*
 * Steers cameras by a position, a target and an up direction, from which UpdateViewMatrix derives
 * cameraToWorld and its inverse, the view.
 */
#include "scene/camera_controller.h"

#include "core/numbers.h"

namespace {

constexpr float kShortestStep = 0.001f;
constexpr float kNarrowLensDistance = 45;
// The aim keeps up with this much of the followed point's movement at once, and eases toward the rest.
constexpr float kFollowedShare = 0.9f;

}  // namespace

void MshCameraController::UpdateViewMatrix() {
  // The target must differ from the position and not lie straight along up, or an axis would have
  // no length.
  const Vector3 forward = (target - position).Normalized();
  const Vector3 right = up.Cross(forward).Normalized();
  cameraToWorld = MatrixFromAxes(right, forward.Cross(right), forward, position);
  MatrixInvertAffine(view, cameraToWorld);
}

void MshCameraController::UpdateVelocity(float seconds) {
  // Very short steps give no velocity, since dividing by them would blow it up.
  velocity = seconds > kShortestStep ? (position - previousPosition) * (1 / seconds) : Vector3();
  previousPosition = position;
}

void MshLookAtCamera::PlaceFromMatrix(const MshCameraController& other) {
  cameraToWorld = other.cameraToWorld;
  position = cameraToWorld.Position();
  target = position + cameraToWorld.Row(2);
  up = cameraToWorld.Row(1);
}

void MshOrbitCamera::Orbit(float angleStep, const Vector3* heading) {
  // The direction points backward from the heading, level with the ground. Without a heading the
  // last one stays.
  if (heading) direction = Vector3{-heading->x, 0, -heading->z}.Normalized();
  angle += angleStep;
  position = target + direction * MatrixAxisRotation(Axis::Y, angle) * distance + up * height;
  UpdateViewMatrix();
  // The tilt turns the camera about its own x axis after it is aimed, so the view must be inverted
  // again.
  cameraToWorld = MatrixMultiplyAffine(cameraToWorld, MatrixAxisRotation(Axis::X, tilt));
  MatrixInvertAffine(view, cameraToWorld);
}

void MshFollowCamera::Update(float seconds) {
  const bool far = (followed - position).Length() > kNarrowLensDistance;
  cotHalfFov = Lerp(cotHalfFov, far ? narrowCot : wideCot, seconds);
  target += (followed - previousFollowed) * kFollowedShare;
  // After a movement of 1 metre, only the last 0.1 is left to ease.
  target = Lerp(target, followed, seconds);
  previousFollowed = followed;
  UpdateViewMatrix();
  UpdateVelocity(seconds);
}

/*
 * Derives a perspective camera's projection and side planes from its lens, and tests spheres
 * against them. UpdateProjection renews both together, so culling agrees with the picture. The
 * display chain points at the projection and view members, so new values need no relinking.
 */
#include "scene/camera.h"

#include "core/numbers.h"
#include "scene/camera_controller.h"

MshCamera::MshCamera(float fieldOfViewDegrees, float aspectRatio, float nearPlane, float farPlane)
    : cotHalfFov(1 / std::tan(fieldOfViewDegrees * kPi / 360)), aspect(aspectRatio), nearZ(nearPlane), farZ(farPlane) {
  chain_[0] = {DisplayCommand::SetProjectionMatrix, &projection, &chain_[1]};
  chain_[1] = {DisplayCommand::SetViewMatrix, &view, &chain_[2]};
  chain_[2] = {DisplayCommand::RunList, static_cast<DisplayNode*>(nullptr)};
  UpdateProjection();
}

void MshCamera::UpdateProjection() {
  projectionNoDepth = MatrixFromAxes({cotHalfFov, 0, 0}, {0, cotHalfFov * aspect, 0}, {0, 0, 1}, {});
  projection = projectionNoDepth;
  // After the division by w, which is the depth, the near plane lands on 0 and the far plane on 1.
  projection[10] = farZ / (farZ - nearZ);
  projection[11] = 1;
  projection[14] = -nearZ * farZ / (farZ - nearZ);
  projection[15] = 0;

  // The normals need unit length, because SphereInFrustum compares distances from the planes with
  // a radius.
  const float horizontal = std::hypot(cotHalfFov, 1.0f);
  frustumX0_ = cotHalfFov / horizontal;
  frustumX1_ = 1 / horizontal;
  const float vertical = std::hypot(cotHalfFov, 1 / aspect);
  frustumY0_ = -cotHalfFov / vertical;
  frustumY1_ = 1 / aspect / vertical;
}

void MshCamera::SetViewFromController(const MshCameraController& controller) {
  view = controller.view;
  world = controller.cameraToWorld;
}

void MshCamera::SetLensFromController(const MshCameraController& controller) {
  cotHalfFov = controller.cotHalfFov;
  aspect = controller.aspect;
  UpdateProjection();
}

bool MshCamera::SphereInFrustum(const Vector3& centre, float radius, float* projectedSize, float* squaredDistance,
                                std::optional<float> farLimit) const {
  const Vector3 c = centre * view;
  const bool inside = c.z - nearZ >= -radius && farLimit.value_or(farZ) - c.z >= -radius &&
                      c.z * frustumX1_ - std::abs(c.x * frustumX0_) >= -radius &&
                      c.z * frustumY1_ - std::abs(c.y * frustumY0_) >= -radius;
  if (!inside) return false;
  // Depths under 1 count as 1, which keeps the size finite at the eye.
  if (projectedSize) *projectedSize = radius / std::max(std::abs(c.z), 1.0f) * cotHalfFov;
  if (squaredDistance) *squaredDistance = c.Dot(c);
  return true;
}

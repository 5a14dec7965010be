#pragma once

#include <array>
#include <optional>

#include "core/matrix4.h"
#include "graphics/display_list.h"

class MshCameraController;

constexpr float kMshDefaultFieldOfView = 54.4f;

// A perspective camera. The field of view is the horizontal one, and the aspect is width over height.
class MshCamera {
 public:
  MshCamera(float fieldOfViewDegrees, float aspectRatio, float nearPlane, float farPlane);
  MshCamera(const MshCamera&) = delete;
  MshCamera& operator=(const MshCamera&) = delete;

  // To be called after a change to the lens.
  void UpdateProjection();
  void SetViewFromController(const MshCameraController& controller);
  void SetLensFromController(const MshCameraController& controller);

  // Whether a sphere in the world may show, at least in part. If so, the results that are not null are filled in; the
  // projected size is the radius as a share of half the picture's width.
  bool SphereInFrustum(const Vector3& centre, float radius, float* projectedSize = nullptr,
                       float* squaredDistance = nullptr, std::optional<float> farLimit = std::nullopt) const;

  // Sets the projection and the view. What is to be drawn with them may be linked after the tail.
  DisplayNode* Chain() { return &chain_.front(); }
  DisplayNode* GetChainTail() { return &chain_.back(); }

  float cotHalfFov;
  float aspect;
  float nearZ;
  float farZ;

  Matrix4 view;
  Matrix4 world;
  Matrix4 projection;
  Matrix4 projectionNoDepth;

 private:
  // The normals of the side planes, in camera space.
  float frustumX0_ = 0;
  float frustumX1_ = 0;
  float frustumY0_ = 0;
  float frustumY1_ = 0;
  std::array<DisplayNode, 3> chain_;
};

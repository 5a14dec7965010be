#pragma once

#include <cmath>

#include "core/matrix4.h"

// Works out where a camera is and where it looks; an MshCamera copies the result for drawing.
class MshCameraController {
 public:
  virtual ~MshCameraController() = default;

  virtual void PlaceFromMatrix(const MshCameraController& other) = 0;
  virtual void Update(float seconds) = 0;

  // Looks from the position at the target. With no direction to look in, the view stays as it was.
  void UpdateViewMatrix();
  void UpdateVelocity(float seconds);

  Matrix4 view;
  // Its rows are right, up, forward and the position.
  Matrix4 cameraToWorld;
  Vector3 position = {0, 0, -1};
  Vector3 previousPosition;
  Vector3 velocity;
  float cotHalfFov = 1 / std::tan(0.4747296f);
  float aspect = 1.3f;
  Vector3 target;
  Vector3 up = {0, 1, 0};
};

// Its owner moves it, and then calls UpdateViewMatrix.
class MshLookAtCamera : public MshCameraController {
 public:
  void PlaceFromMatrix(const MshCameraController& other) override;
  void Update(float seconds) override { UpdateVelocity(seconds); }
};

// Circles its target.
class MshOrbitCamera final : public MshLookAtCamera {
 public:
  // Given the way the target is heading, the angle counts from behind it.
  void Orbit(float angleStep, const Vector3* heading = nullptr);

  float angle = 0;
  float tilt = 0;
  float distance = 8;
  float height = 2;
  Vector3 direction = {1, 0, 0};
};

// Stays where it is put and pans after a moving point, zooming in while that is far away.
class MshFollowCamera final : public MshLookAtCamera {
 public:
  MshFollowCamera() { cotHalfFov = wideCot; }
  void Update(float seconds) override;

  float narrowCot = 1 / std::tan(0.0872665f);
  float wideCot = 1 / std::tan(0.4398230f);
  Vector3 previousFollowed;
  Vector3 followed;
};

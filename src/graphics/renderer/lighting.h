#pragma once

#include "graphics/lights.h"
#include "platform/device/draw_state.h"

struct Matrix4;

// The device's four lights.
class Lighting {
 public:
  // Does nothing for the revision that was set last.
  void SetLights(const LightState& state);
  // Null switches lighting off.
  void ApplyLightState(const LightState* state);
  const LightState* Applied() const { return applied_; }

  // Brings the lights that are on into camera space.
  void Update(const Matrix4& view, platform::DrawState& state) const;

 private:
  std::array<Light, kMaxLights> lights_;
  std::array<bool, kMaxLights> enabled_ = {};
  const LightState* applied_ = nullptr;
  uint32_t lastNumbered_ = 0;
  uint32_t appliedRevision_ = 0;
};

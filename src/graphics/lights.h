#pragma once

#include <array>
#include <cstdint>

#include "core/vector3.h"

constexpr int kMaxLights = 4;

// A spot light shines as a point light.
enum class LightType : uint32_t { Point = 1, Spot = 2, Directional = 4 };

// In world space. The colours are red, green and blue in x, y and z.
struct Light {
  LightType type = LightType::Point;
  Vector3 diffuse;
  Vector3 ambient;
  Vector3 specular;
  Vector3 position;
  Vector3 direction;
  float range = 0;
  float falloff = 0;
  std::array<float, 3> attenuation = {};  // constant, linear, quadratic
  float innerAngle = 0;
  float outerAngle = 0;
};

struct LightSet {
  void Assign(const LightSet& other) { *this = other; }

  uint32_t revision = 0;  // numbered on first use; set it back to 0 after changing a light
  int count = 0;
  std::array<Light, kMaxLights> lights;
};

struct LightState {
  void Clear() { *this = {}; }
  void Assign(const LightState& other) { *this = other; }

  LightSet* lightSet = nullptr;
  std::array<bool, kMaxLights> enabled = {};
};

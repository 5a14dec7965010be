#pragma once

#include <cstdint>

#include "core/vector3.h"

// A vertex-format code says what a vertex holds, in this order.
constexpr uint32_t kVertexPosition = 0x2;
constexpr uint32_t kVertexPreTransformed = 0x4;
constexpr uint32_t kVertexPositionMask = 0xE;  // the higher values are a position with one to five blend weights
constexpr uint32_t kVertexNormal = 0x10;
constexpr uint32_t kVertexPointSize = 0x20;
constexpr uint32_t kVertexDiffuse = 0x40;
constexpr uint32_t kVertexSpecular = 0x80;
constexpr uint32_t kVertexTextureSet = 0x100;  // times the number of sets

// In pixels of the target, whose centres are whole numbers: a quad that covers pixel 0 starts at -0.5.
struct ScreenVertex {
  static constexpr uint32_t kFormat = kVertexPreTransformed | kVertexDiffuse | kVertexTextureSet;

  float x = 0;
  float y = 0;
  float z = 0;
  float rhw = 1;
  uint32_t color = 0xFFFFFFFF;
  float u = 0;
  float v = 0;
};

struct ColorVertex {
  static constexpr uint32_t kFormat = kVertexPosition | kVertexDiffuse | kVertexTextureSet;

  Vector3 position;
  uint32_t color = 0xFFFFFFFF;
  float u = 0;
  float v = 0;
};

// While a light is on, the light's colour takes the place of the vertex's, alpha included.
struct NormalVertex {
  static constexpr uint32_t kFormat = kVertexPosition | kVertexNormal | kVertexDiffuse | kVertexTextureSet;

  Vector3 position;
  Vector3 normal;
  uint32_t color = 0xFFFFFFFF;
  float u = 0;
  float v = 0;
};

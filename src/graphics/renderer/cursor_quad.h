#pragma once

#include <array>

#include "graphics/material_state.h"
#include "graphics/render_primitive.h"

// The mouse cursor: a square that is drawn last in every frame, with its top left corner on the pointer.
class CursorQuad {
 public:
  CursorQuad();
  CursorQuad(const CursorQuad&) = delete;
  CursorQuad& operator=(const CursorQuad&) = delete;

  void SetCursorSize(int screenWidth);
  void MoveTo(int x, int y);
  void SetMaterial(const MaterialState& material) { material_ = material; }

  const MaterialState& Material() const { return material_; }
  const RenderPrimitive& Primitive() const { return primitive_; }

 private:
  void PlaceCorners();

  float side_ = 32;
  float x_ = 0;
  float y_ = 0;
  MaterialState material_;
  VertexShaderDesc shader_{.format = ScreenVertex::kFormat};
  std::array<ScreenVertex, 4> corners_;
  std::array<uint16_t, 6> indices_ = {0, 2, 1, 2, 3, 1};
  RenderPrimitive primitive_{.vertexShader = &shader_, .triangleCount = 2, .indices = indices_};
};

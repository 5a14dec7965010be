#pragma once

#include <array>
#include <vector>

#include "core/matrix4.h"
#include "graphics/material_state.h"
#include "graphics/render_primitive.h"

class GraphicsMultiAPI;

// How a horse's ring is drawn: every runner has a faint one, and the horse that a camera follows a bright one.
enum class RingLook { Normal, Highlighted };

// Marks the ground around a horse.
class SelectionRing {
 public:
  explicit SelectionRing(bool roundSulky);
  SelectionRing(const SelectionRing&) = delete;
  SelectionRing& operator=(const SelectionRing&) = delete;

  void Draw(GraphicsMultiAPI& driver, const Matrix4& placement, RingLook look);

 private:
  struct Band {
    std::vector<ColorVertex> vertices;
    MaterialState material;
    RenderPrimitive strip;
  };

  static constexpr int kLookCount = 2;

  VertexShaderDesc shader_{.format = ColorVertex::kFormat};
  std::array<Band, kLookCount> bands_;
};

#pragma once

#include <vector>

#include "core/matrix4.h"
#include "graphics/material_state.h"
#include "graphics/render_primitive.h"

class GraphicsMultiAPI;

// Marks the ground around the horse that a camera follows.
class SelectionRing {
 public:
  explicit SelectionRing(bool roundSulky);

  void Draw(GraphicsMultiAPI& driver, const Matrix4& placement);

 private:
  std::vector<ColorVertex> vertices_;
  MaterialState material_;
  VertexShaderDesc shader_{.format = ColorVertex::kFormat};
  RenderPrimitive strip_;
};

/*
 * Builds the vertices and indices of text and area sprites from a quad block, either directly in
 * screen space or in the menu camera's space with a matrix for turning. A change to the content
 * only stores it and queues a rebuild; Build then lays the block out, places and clips it, and
 * hands over the geometry. The screen version moves the quads themselves, while the turning
 * version leaves them near the origin and puts the placement into `world_`.
 */
#include "sprites/quad_sprite.h"

#include "core/log.h"
#include "sprites/material_kit.h"
#include "sprites/menu_engine.h"

namespace {

constexpr float kScreenDepth = 0.01f;
constexpr const LightState* kNoLights = nullptr;

}  // namespace

void QuadSprite::SetText(std::string_view text) {
  isText_ = true;
  content_ = text;
  Invalidate();
}

// The number is kept as the single character of content_, and GetArea converts it back to 0 to
// 255.
void QuadSprite::SetArea(uint8_t area) {
  isText_ = false;
  content_.assign(1, static_cast<char>(area));
  Invalidate();
}

// Without a material the block is emptied, so the rebuild that follows yields no triangles.
QuadBlock& QuadSprite::LayOut(const std::optional<SpriteLayout>& layout) {
  if (!GetMaterial()) {
    block_ = {};
  } else if (isText_) {
    block_.SetText(content_, *GetMaterial(), layout ? layout->spacing : ScreenPoint());
  } else {
    block_.SetArea(GetMaterial()->GetArea(GetArea()));
  }
  return block_;
}

// The indices only grow, and a shorter text uses the front part of them, so a sprite must pass the
// same pattern every time. The last quad allowed, 16383, reaches index 4 * 16383 + 3 = 65535.
std::span<uint16_t> QuadSprite::BuildIndices(size_t quadCount, const QuadIndices& pattern) {
  for (size_t quad = indices_.size() / pattern.size(); quad < quadCount; ++quad) {
    for (uint16_t corner : pattern) indices_.push_back(4 * quad + corner);
  }
  return std::span(indices_).first(quadCount * pattern.size());
}

void Sprite2D::Build(const std::optional<SpriteLayout>& layout) {
  QuadBlock& block = LayOut(layout);
  if (layout) block.Align(*layout);
  // The bounds are in screen pixels, so the quads must have reached their place before they are
  // cut.
  if (layout && layout->clip) block.Clip(*layout->clip);

  const uint32_t color = layout ? layout->color : kNoTint;
  const float z = DepthOr(kScreenDepth);
  BuildGeometry(vertices_, {0, 1, 2, 1, 3, 2}, [&](float x, float y, float u, float v) {
    return ScreenVertex{.x = x - kHalfPixel, .y = y - kHalfPixel, .z = z, .color = color, .u = u, .v = v};
  });
}

// The lights of a mesh drawn earlier would blacken vertices that have no normals.
Sprite2DUT::Sprite2DUT(MenuEngine& engine, int slot)
    : QuadSprite(engine, slot, ColorVertex::kFormat,
                 {{DisplayCommand::ApplyLightState, kNoLights}, {DisplayCommand::LoadMatrix, &world_}}) {}

// The turn about Z is applied first, then Y, then X. Unlike in Sprite3D, the angles about Z and X
// are negated.
void Sprite2DUT::Rotate(float a, float b, float c) {
  rotation_ = MatrixAxisRotation(Axis::Z, -c) * MatrixAxisRotation(Axis::Y, b) * MatrixAxisRotation(Axis::X, -a);
  Invalidate();
}

void Sprite2DUT::Build(const std::optional<SpriteLayout>& layout) {
  QuadBlock& block = LayOut(layout);
  if (layout) {
    Place(block, *layout);
  } else {
    world_ = kIdentityMatrix;
    LogPrintf("dommage, il n'y a pas de container\n");
  }

  const uint32_t color = layout ? layout->color : kNoTint;
  const float z = DepthOr(0);
  BuildGeometry(vertices_, {0, 3, 2, 0, 1, 3}, [&](float x, float y, float u, float v) {
    return ColorVertex{{x, -y, z}, color, u, v};
  });
}

void Sprite2DUT::Place(QuadBlock& block, const SpriteLayout& layout) {
  const ScreenPoint pivot = layout.Anchor();
  // PlaceSingleLine reads the first line, so an empty block must not get there. Several lines stay
  // unaligned at scale 1.
  SpritePlacement unturned =
      block.IsSingleLine() ? block.PlaceSingleLine(layout) : SpritePlacement{{pivot.x}, {pivot.y}};
  // Here the hotspot moves the pivot and leaves the sprite where it is.
  unturned.x.start -= layout.hotspot.x;
  unturned.y.start -= layout.hotspot.y;
  // The quads are still unscaled and at the origin, so the bounds are brought back to them
  // instead.
  if (layout.clip) block.Clip(unturned.Undo(*layout.clip));

  // Puts the pivot at the origin, so that rotation_ turns about it, and flips y to point up. With
  // position 100 and hotspot 20 at Start, the pivot is 120 and the sprite starts at -20 from it.
  const Matrix4 placement = MatrixFromAxes({unturned.x.scale, 0, 0}, {0, unturned.y.scale, 0}, {0, 0, 1},
                                           {unturned.x.start - pivot.x, pivot.y - unturned.y.start, 0});
  const auto viewportHeight = static_cast<float>(engine_.GetViewportHeight());
  world_ = placement * rotation_ * MatrixTranslation({pivot.x - kHalfPixel, viewportHeight - pivot.y + kHalfPixel, 0});
}

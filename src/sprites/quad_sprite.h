#pragma once

#include <array>
#include <string>

#include "core/matrix4.h"
#include "sprites/quad_block.h"
#include "sprites/sprite_2d_base.h"

// A text written with the glyphs of its material, or one of the material's areas.
class QuadSprite : public Sprite2DBase {
 public:
  // What 16-bit indices can reach. The rest of a longer text is kept but not drawn.
  static constexpr size_t kMaxQuads = 65536 / 4;

  void SetText(std::string_view text) override;
  // Empty while the sprite shows an area.
  std::string_view GetText() const { return isText_ ? content_ : std::string_view(); }
  void SetArea(uint8_t area) override;
  uint8_t GetArea() const override { return content_.empty() ? 0 : content_[0]; }

  // Counts from the next rebuild, and only while the sprite uses the depth buffer.
  void SetZBufferValue(float depth) { depth_ = depth; }
  float GetZBufferValue() const { return depth_; }
  void SetZBufferMode(DepthMode mode, DepthCompare compare) { state_.depth = {.mode = mode, .compare = compare}; }

 protected:
  // Two triangles, by the corners top left, top right, bottom left, bottom right.
  using QuadIndices = std::array<uint16_t, 6>;

  using Sprite2DBase::Sprite2DBase;

  // Lays the content out from the origin.
  QuadBlock& LayOut(const std::optional<SpriteLayout>& layout);
  float DepthOr(float unused) const { return state_.depth.mode == DepthMode::Off ? unused : depth_; }

  // Makes the geometry from the block as it is now, with a vertex from `makeVertex(x, y, u, v)` at each corner.
  template <typename Vertex, typename MakeVertex>
  void BuildGeometry(std::vector<Vertex>& vertices, const QuadIndices& pattern, const MakeVertex& makeVertex) {
    const std::span<const TexturedQuad> all = block_.Quads();
    const std::span<const TexturedQuad> quads = all.first(std::min(all.size(), kMaxQuads));
    vertices.clear();
    vertices.reserve(4 * quads.size());
    for (const auto& [rect, window] : quads) {
      vertices.push_back(makeVertex(rect.left, rect.top, window.leftU, window.topV));
      vertices.push_back(makeVertex(rect.right, rect.top, window.rightU, window.topV));
      vertices.push_back(makeVertex(rect.left, rect.bottom, window.leftU, window.bottomV));
      vertices.push_back(makeVertex(rect.right, rect.bottom, window.rightU, window.bottomV));
    }
    SetGeometry(vertices, BuildIndices(quads.size(), pattern));
  }

 private:
  std::span<uint16_t> BuildIndices(size_t quadCount, const QuadIndices& pattern);

  bool isText_ = true;
  std::string content_;  // the characters, or the number of the area
  float depth_ = 0;
  QuadBlock block_;
  std::vector<uint16_t> indices_;
};

// In screen space, pixel for pixel.
class Sprite2D final : public QuadSprite {
 public:
  Sprite2D(MenuEngine& engine, int slot) : QuadSprite(engine, slot, ScreenVertex::kFormat) {}

 private:
  void Build(const std::optional<SpriteLayout>& layout) override;

  std::vector<ScreenVertex> vertices_;
};

// In the menu camera's space, so that it can turn. Its container's hotspot is the pivot.
class Sprite2DUT final : public QuadSprite {
 public:
  Sprite2DUT(MenuEngine& engine, int slot);

  void Rotate(float a, float b, float c) override;

 private:
  void Build(const std::optional<SpriteLayout>& layout) override;
  void Place(QuadBlock& block, const SpriteLayout& layout);

  std::vector<ColorVertex> vertices_;
  Matrix4 rotation_;
  Matrix4 world_;
};

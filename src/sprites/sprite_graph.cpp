/*
 * Maps a series of samples into the container's rectangle and turns the resulting points into a
 * textured band of triangles. Each change queues a rebuild, which makes all the points anew.
 */
#include "sprites/sprite_graph.h"

#include "sprites/line_band.h"

namespace {

constexpr float kGraphDepth = 0.1f;

// A range of no width gives 0 instead of a division by zero. Values outside the range are not
// clamped and land outside the container.
float FractionOfRange(float value, float min, float max) { return max != min ? (value - min) / (max - min) : 0; }

}  // namespace

void SpriteGraph::AddData(float x, float y) {
  series_.push_back({x, y});
  Invalidate();
}

void SpriteGraph::ClearData() {
  series_.clear();
  // Stops the old line from being drawn even before the rebuild.
  SetGeometry(vertices_, {});
  Invalidate();
}

void SpriteGraph::SetRange(float minX, float minY, float maxX, float maxY) {
  min_ = {minX, minY};
  max_ = {maxX, maxY};
  Invalidate();
}

void SpriteGraph::SetWidth(float width) {
  width_ = width;
  Invalidate();
}

std::vector<ScreenPoint> SpriteGraph::Plot(const SpriteLayout& layout) const {
  std::vector<ScreenPoint> points;
  for (const Sample& sample : series_) {
    points.push_back(layout.position + ScreenPoint{layout.size.x * FractionOfRange(sample.x, min_.x, max_.x),
                                                   layout.size.y * (1 - FractionOfRange(sample.y, min_.y, max_.y))});
  }
  return points;
}

void SpriteGraph::Build(const std::optional<SpriteLayout>& layout) {
  vertices_.clear();
  indices_.clear();
  if (layout && GetMaterial()) {
    const LineBand band(Plot(*layout), width_);
    for (const auto& [at, u, v] : band.Vertices()) {
      vertices_.push_back(
          {.x = at.x - kHalfPixel, .y = at.y - kHalfPixel, .z = kGraphDepth, .color = layout->color, .u = u, .v = v});
    }
    indices_ = band.Indices();
  }
  // Also runs without a layout or material, to clear the triangles. The primitive refers to
  // indices_, so it must be set again after they change.
  SetGeometry(vertices_, indices_);
}

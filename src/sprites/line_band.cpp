/*
 * Turns a polyline into an indexed triangle list of constant width. The constructor walks the
 * points once, carrying a heading and the last pair of edge vertices. Each inner point closes the
 * segment behind it, fills the wedge of the turn and hands on the pair that the next segment
 * starts from.
 */
#include "sprites/line_band.h"

#include <cmath>

namespace {

constexpr float kParallelTolerance = 0.02f;
constexpr float kLeft = 1;
constexpr float kRight = -1;

ScreenPoint LeftNormal(ScreenPoint direction) { return {direction.y, -direction.x}; }

// A point that is given twice keeps the heading that the line had.
ScreenPoint Heading(ScreenPoint from, ScreenPoint to, ScreenPoint previous) {
  const ScreenPoint step = to - from;
  const float length = std::hypot(step.x, step.y);
  // Zero length must not reach the division; the result is otherwise a unit vector, which the bend
  // formula relies on.
  return length > 0 ? step * (1 / length) : previous;
}

}  // namespace

LineBand::LineBand(std::span<const ScreenPoint> points, float width) : halfWidth_(width / 2) {
  if (points.size() < 2) return;
  // Points past the limit are dropped. At 21845 points the band has 2 + 21843 * 3 + 2 = 65533
  // vertices, so the highest index is 65532.
  const size_t last = std::min(points.size(), kMaxPoints) - 1;
  ScreenPoint heading = Heading(points[0], points[1], {1, 0});
  Rung start = AddEnd(points[0], heading, 0);
  for (size_t i = 1; i < last; ++i) {
    const ScreenPoint next = Heading(points[i], points[i + 1], heading);
    // The texture coordinate follows the point number, not the distance: the middle one of three
    // points gets 0.5 however long the segments are.
    start = AddBend(start, points[i], heading, next, static_cast<float>(i) / static_cast<float>(last));
    heading = next;
  }
  AddSegment(start, AddEnd(points[last], heading, 1));
}

uint16_t LineBand::AddVertex(ScreenPoint point, ScreenPoint normal, float side, float u) {
  vertices_.push_back({point + normal * (side * halfWidth_), u, side == kLeft ? 0.0f : 1.0f});
  return vertices_.size() - 1;
}

LineBand::Rung LineBand::AddEnd(ScreenPoint point, ScreenPoint direction, float u) {
  return {AddVertex(point, LeftNormal(direction), kLeft, u), AddVertex(point, LeftNormal(direction), kRight, u)};
}

LineBand::Rung LineBand::AddBend(Rung start, ScreenPoint point, ScreenPoint incoming, ScreenPoint outgoing, float u) {
  const float cross = incoming.x * outgoing.y - incoming.y * outgoing.x;
  const float dot = incoming.x * outgoing.x + incoming.y * outgoing.y;
  // The outer edges meet on the bisector of their normals; parallel ones are joined halfway.
  const float reach = std::abs(cross) > kParallelTolerance ? 1 / (1 + dot) : 0.5f;
  const float outer = cross > kParallelTolerance ? kLeft : kRight;

  const uint16_t corner = AddVertex(point, (LeftNormal(incoming) + LeftNormal(outgoing)) * reach, outer, u);
  const uint16_t before = AddVertex(point, LeftNormal(incoming), -outer, u);
  const uint16_t after = AddVertex(point, LeftNormal(outgoing), -outer, u);
  // The corner serves both segments, on whichever side is outer; only the inner vertex differs
  // between them.
  const auto rungTo = [&](uint16_t inner) { return outer == kLeft ? Rung{corner, inner} : Rung{inner, corner}; };
  AddSegment(start, rungTo(before));
  indices_.insert(indices_.end(), {corner, before, after});
  return rungTo(after);
}

void LineBand::AddSegment(Rung start, Rung end) {
  indices_.insert(indices_.end(), {start.left, end.left, start.right, end.left, end.right, start.right});
}

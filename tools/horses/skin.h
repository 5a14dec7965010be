#pragma once

#include "tools/horses/skeleton.h"
#include "tools/mesh/shape.h"

// Models come in four grades of detail, 0 the finest.
constexpr int kDetailCount = 4;
// Finer still, for portraits and for painting.
constexpr int kSmoothDetail = -1;

template <typename T>
T ForDetail(int detail, const T& smooth, const std::array<T, kDetailCount>& grades) {
  return detail == kSmoothDetail ? smooth : grades.at(detail);
}

// A part of a picture, in texture coordinates.
struct Chart {
  float left = 0;
  float bottom = 0;
  float width = 1;
  float height = 1;
};

// Squeezes a shape that shows a whole picture into a part of it.
Shape InChart(Shape shape, const Chart& chart);
// A grid that closes to a point is left with triangles that have no area.
Shape WithoutSlivers(Shape shape);

// One bone, or a mix of two.
struct Binding {
  int bone = kChest;
  int otherBone = kChest;
  float otherShare = 0;
};

// Each vertex is between two cross-sections, and moves as a mix of both.
struct VertexBinding {
  Binding from;
  Binding to;
  float fraction = 0;
  // How much the wind lifts it.
  float looseness = 0;
};

// A shape that follows the skeleton.
struct Skin {
  void Append(const Skin& other);
  Shape Posed(const HorsePose& pose) const;

  Shape shape;
  std::vector<VertexBinding> bindings;
};

// A cross-section: an oval between two points of the side view. Going from one section to the next, `top` is on the
// left hand when the horse faces right.
struct Section {
  Vector3 top;
  Vector3 bottom;
  float halfWidth = 0;
  // The coarsest detail that keeps it.
  int keptTo = 0;
  Binding binding;
  float x = 0;
  // Above 0 the oval is an egg that is widest near the top.
  float egg = 0;
};

// A point of the smooth surface through the sections. `along` counts sections, and `around` goes from 0 at the bottom
// over the left side to 0.5 at the top.
Vector3 SurfacePoint(const std::vector<Section>& sections, float along, float around);
VertexBinding BindingAt(const std::vector<Section>& sections, float along);
// Where a detail has its rings.
std::vector<float> RingsOf(const std::vector<Section>& sections, int detail);
// The surface over those rings, from `firstAround` to `lastAround`; u goes around and v along.
Skin Loft(const std::vector<Section>& sections, const std::vector<float>& rings, int sides, float firstAround = 0,
          float lastAround = 1);

// Turns the normals near another surface toward that surface's own, so that no crease shows where the two meet.
void BlendNormals(Shape& shape, const Shape& other, float reach);

/*
 * Builds coloured solids out of a few primitives, and the matrices that place them. Flat-faced
 * solids of revolution go through Striped, which makes them of Facets; Panel and Block stretch a
 * unit shape that is built once and copied at each call. Matrices here apply from left to right,
 * so in a product the leftmost acts on the vertex first. Corner order matters throughout, as it
 * decides which way a face looks.
 */
#include "tools/scenery/solids.h"

#include "tools/scenery/colors.h"
#include "tools/scenery/dice.h"

namespace {

// Scales about the origin and then moves, so the position itself is not scaled.
Matrix4 Scaling(const Vector3& factors, const Vector3& position = {}) {
  return MatrixFromAxes({factors.x, 0, 0}, {0, factors.y, 0}, {0, 0, factors.z}, position);
}

// Two poles, and two rings of five between them.
Shape Icosahedron() {
  constexpr int kRingCorners = 10;
  Shape ball;
  for (int i = 0; i < kRingCorners; ++i) {
    // Even corners form the lower ring and odd ones the upper. Each lies at distance 1 from the
    // centre, as 0.894² + 0.447² is 1, and Lump relies on this when it takes positions for
    // normals.
    ball.AddVertex({.position = Heading(i * 2 * kPi / kRingCorners) * 0.894f + kUp * (i % 2 ? 0.447f : -0.447f)});
  }
  const int bottom = ball.AddVertex({.position = -kUp});
  const int top = ball.AddVertex({.position = kUp});
  for (int low = 0; low < kRingCorners; low += 2) {
    const int high = low + 1, nextLow = (low + 2) % kRingCorners, nextHigh = nextLow + 1;
    ball.triangles.insert(
        ball.triangles.end(),
        {{low, high, nextLow}, {high, nextHigh, nextLow}, {high, top, nextHigh}, {low, nextLow, bottom}});
  }
  return ball;
}

}  // namespace

// Needs at least three corners, the first three not in one line, since they give the normal. The
// rest fan out from corner 0: four corners make the triangles 0, 1, 2 and 0, 2, 3.
Shape Facet(const std::vector<Vector3>& corners, uint32_t color) {
  const Vector3 normal = (corners[1] - corners[0]).Cross(corners[2] - corners[0]).Normalized();
  Shape facet;
  for (const Vector3& corner : corners) {
    const int index = facet.AddVertex({corner, normal, color});
    if (index >= 2) facet.AddTriangle(0, index - 1, index);
  }
  return facet;
}

Shape Panel(float left, float bottom, float width, float height, float z, uint32_t color) {
  static const Shape square = QuadShape({}, {1, 0, 0}, kUp);
  return Shape(square).Transform(Scaling({width, height, 1}, {left, bottom, z})).Paint(color);
}

Shape Block(const Vector3& min, const Vector3& max, uint32_t color) {
  static const Shape cube = BoxShape({}, {1, 1, 1});
  return Shape(cube).Transform(Scaling(max - min, min)).Paint(color);
}

Shape Storey(float width, float depth, float bottom, float top, uint32_t color) {
  return Block({-width / 2, bottom, -depth / 2}, {width / 2, top, depth / 2}, color);
}

Shape Beam(const Vector3& from, const Vector3& to, float thickness, uint32_t color, int sides) {
  const Vector3 along = (to - from).Normalized();
  // A nearly upright beam would be almost parallel to kUp, and their cross product would shrink
  // toward zero, so z stands in. The two ends must differ, or there is no direction at all.
  const Vector3 across = along.Cross(std::abs(along.y) > 0.9f ? Vector3{0, 0, 1} : kUp).Normalized();
  const Matrix4 frame = MatrixFromAxes(across, along, across.Cross(along), {});
  Shape beam;
  for (int side = 0; side < sides; ++side) {
    const Vector3 normal = Heading(side * 2 * kPi / sides) * frame;
    for (const Vector3& end : {from, to}) beam.AddVertex({end + normal * (thickness * 0.6f), normal, color});
    const int next = (side + 1) % sides;
    // Side n owns the vertices 2n at `from` and 2n + 1 at `to`. A quad names corners that the next
    // pass adds, and the last one wraps round to vertices 0 and 1.
    beam.AddQuad(2 * side, 2 * side + 1, 2 * next + 1, 2 * next);
  }
  return beam;
}

Shape Turned(const std::vector<Ring>& profile, int sides, uint32_t color) {
  return Striped(profile, sides, color, color);
}

// The profile runs upward along the outside. An odd number of sides puts two of the first colour
// next to each other, where the last side meets side 0.
Shape Striped(const std::vector<Ring>& profile, int sides, uint32_t first, uint32_t second) {
  Shape solid;
  for (int side = 0; side < sides; ++side) {
    const auto corner = [&](const Ring& ring, float step) {
      return Heading((side + step) * 2 * kPi / sides) * ring.radius + kUp * ring.height;
    };
    for (size_t i = 1; i < profile.size(); ++i) {
      const Ring &low = profile[i - 1], &high = profile[i];
      std::vector corners = {corner(low, -0.5f), corner(high, -0.5f)};
      // A ring of radius 0 is a single point, so it gives one corner and the face becomes a
      // triangle. Two such rings in a row would leave two corners, too few for Facet.
      if (high.radius > 0) corners.push_back(corner(high, 0.5f));
      if (low.radius > 0) corners.push_back(corner(low, 0.5f));
      solid.Append(Facet(corners, side % 2 ? second : first));
    }
  }
  return solid;
}

Shape Lump(const Vector3& centre, const Vector3& radii, uint32_t below, uint32_t above, int seed) {
  Dice dice(seed);
  Shape lump = Icosahedron();
  for (MshVertex& vertex : lump.vertices) {
    vertex.color = MixColors(below, above, 0.5f + 0.6f * vertex.position.y);
    // Colour and normal are taken before the dent, so the lump is shaded as a smooth ball. The
    // dents then move its corners to between 0.9 and 1.2 of the radii.
    vertex.normal = vertex.position;
    vertex.position *= dice.Between(0.9f, 1.2f);
  }
  return lump.Transform(MatrixAxisRotation(Axis::X, 0.3f) * Pose({}, dice.Between(0, 2 * kPi)) *
                        Scaling(radii, centre));
}

Shape Wheel(const Vector3& hub, float radius, float width) {
  constexpr int kSides = 12;
  const float rim = radius * 0.55f, half = width / 2;
  const Shape wheel = Turned({{rim, -half}, {radius, -half}, {radius, half}, {rim, half}}, kSides, kCharcoal)
                          .Append(Turned({{0, -half}, {rim, -half}, {rim, half}, {0, half}}, kSides, kSteel));
  // The parts are turned about y, so a quarter turn about z lays the axle along x before the move
  // to the hub.
  return Shape().Append(wheel, MatrixAxisRotation(Axis::Z, kPi / 2) * MatrixTranslation(hub));
}

Shape Faceted(const Shape& shape) {
  Shape faceted;
  for (const auto& [a, b, c] : shape.triangles) {
    const Vector3& origin = shape.vertices[a].position;
    const Vector3 normal =
        (shape.vertices[b].position - origin).Cross(shape.vertices[c].position - origin).Normalized();
    const auto copy = [&](int corner) {
      MshVertex vertex = shape.vertices[corner];
      vertex.normal = normal;
      return faceted.AddVertex(vertex);
    };
    faceted.triangles.push_back({copy(a), copy(b), copy(c)});
  }
  return faceted;
}

Shape TwoSided(Shape shape) {
  Shape back = shape;
  // Swapping two corners reverses the face, and the normals must be reversed with it, or the back
  // would be lit like the front.
  for (Triangle& triangle : back.triangles) std::swap(triangle[1], triangle[2]);
  for (MshVertex& vertex : back.vertices) vertex.normal = -vertex.normal;
  return shape.Append(back);
}

Shape Paired(Shape shape) { return shape.Append(shape, Scaling({-1, 1, 1})); }

// Squeezes the present coordinates into the window: with left 0.25 and width 0.5, u = 0 becomes
// 0.25 and u = 1 becomes 0.75. A second call therefore selects a part of that part.
Shape Showing(Shape shape, float left, float bottom, float width, float height) {
  for (MshVertex& vertex : shape.vertices) {
    vertex.u = left + vertex.u * width;
    vertex.v = bottom + vertex.v * height;
  }
  return shape;
}

Matrix4 Pose(const Vector3& position, float turn, float scale) {
  return MatrixAxisRotation(Axis::Y, turn) * Scaling({scale, scale, scale}, position);
}

Matrix4 Facing(const Vector3& position, const Vector3& direction) {
  // Dropping y keeps the model upright on a slope. A vertical direction leaves nothing to
  // normalize, so it must have some part along the ground.
  const Vector3 back = Vector3{-direction.x, 0, -direction.z}.Normalized();
  return MatrixFromAxes(kUp.Cross(back), kUp, back, position);
}

Vector3 Heading(float angle) { return {std::cos(angle), 0, std::sin(angle)}; }

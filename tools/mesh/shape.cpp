/*
 * Builds triangle meshes from simple forms. GridShape lays out a sheet of vertices and cuts its
 * cells into triangles; the quad, the box and the lathe are all made through it and so get their
 * normals and texture coordinates there. Transform, Append, Paint and SmoothNormals change a shape
 * in place and return it for chaining. Triangles refer to vertices by index, so new vertices go at
 * the end.
 */
#include "tools/mesh/shape.h"

#include <map>

#include "core/numbers.h"

namespace {

// Vertices this close are in one place.
constexpr double kWeldDistance = 0.0001;

// Unlike Vector3::Normalized, this also takes the tiny normals of tiny triangles.
Vector3 UnitOrZero(const Vector3& v) {
  const float length = v.Length();
  return length > 0 ? v * (1 / length) : Vector3();
}

// For each vertex, the first one in its place.
std::vector<int> Weld(const std::vector<MshVertex>& vertices) {
  std::map<std::array<int, 3>, int> firstAt;
  std::vector<int> first;
  for (const MshVertex& vertex : vertices) {
    const Vector3& p = vertex.position;
    const std::array place = {RoundToInt(p.x / kWeldDistance), RoundToInt(p.y / kWeldDistance),
                              RoundToInt(p.z / kWeldDistance)};
    // One entry is pushed per vertex, so the size is this vertex's own index. When the place is
    // taken, try_emplace keeps the earlier index.
    first.push_back(firstAt.try_emplace(place, static_cast<int>(first.size())).first->second);
  }
  return first;
}

}  // namespace

int Shape::AddVertex(const MshVertex& vertex) {
  vertices.push_back(vertex);
  return static_cast<int>(vertices.size()) - 1;
}

void Shape::AddQuad(int a, int b, int c, int d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

Shape& Shape::Transform(const Matrix4& matrix) {
  // The cofactors keep normals square to the surface under an uneven scale.
  const Matrix4 cofactors = MatrixFromAxes(matrix.Row(1).Cross(matrix.Row(2)), matrix.Row(2).Cross(matrix.Row(0)),
                                           matrix.Row(0).Cross(matrix.Row(1)), {});
  // This is the determinant. When it is negative, the cofactors turn normals inside out, which the
  // sign below undoes. A scale of 2 along x takes a normal along (1, 1, 0) to one along (1, 2, 0).
  const bool mirrors = matrix.Row(0).Dot(cofactors.Row(0)) < 0;
  for (MshVertex& vertex : vertices) {
    vertex.position = vertex.position * matrix;
    vertex.normal = UnitOrZero((mirrors ? -vertex.normal : vertex.normal) * cofactors);
  }
  if (mirrors) {
    for (Triangle& triangle : triangles) std::swap(triangle[1], triangle[2]);
  }
  return *this;
}

Shape& Shape::Append(const Shape& other, const Matrix4& placement) {
  // Copying first lets a shape be appended to itself.
  Shape placed = other;
  if (placement != kIdentityMatrix) placed.Transform(placement);
  // Taken before the insertion: after 4 vertices, the triangle 0, 1, 2 arrives as 4, 5, 6.
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), placed.vertices.begin(), placed.vertices.end());
  for (const auto& [a, b, c] : placed.triangles) AddTriangle(base + a, base + b, base + c);
  return *this;
}

Shape& Shape::Paint(uint32_t color) {
  for (MshVertex& vertex : vertices) vertex.color = color;
  return *this;
}

Shape& Shape::SmoothNormals() {
  const std::vector<int> first = Weld(vertices);
  std::vector<Vector3> sums(vertices.size());
  for (const Triangle& triangle : triangles) {
    // Weighting by the angle at the corner makes the result independent of how quads were cut.
    for (size_t corner = 0; corner < 3; ++corner) {
      const Vector3& at = vertices.at(first.at(triangle[corner])).position;
      const Vector3 toNext = vertices.at(first.at(triangle[(corner + 1) % 3])).position - at;
      const Vector3 toPrevious = vertices.at(first.at(triangle[(corner + 2) % 3])).position - at;
      const Vector3 normal = toNext.Cross(toPrevious);
      // Sums gather at the first vertex of each place. A square corner weighs a quarter turn,
      // whether one triangle fills it or two share it. A triangle without area adds nothing.
      sums[first[triangle[corner]]] += UnitOrZero(normal) * std::atan2(normal.Length(), toNext.Dot(toPrevious));
    }
  }
  for (size_t i = 0; i < vertices.size(); ++i) vertices[i].normal = UnitOrZero(sums[first[i]]);
  return *this;
}

Shape GridShape(int columns, int rows, const std::function<Vector3(float u, float v)>& positionAt) {
  Shape grid;
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      const float u = static_cast<float>(column) / static_cast<float>(columns);
      const float v = static_cast<float>(row) / static_cast<float>(rows);
      const int topRight = grid.AddVertex({.position = positionAt(u, v), .u = u, .v = v});
      // Vertices go row by row, so the one below is a row's length back: with 2 columns, vertex 4
      // lies above vertex 1.
      const int bottomRight = topRight - (columns + 1);
      if (row > 0 && column > 0) grid.AddQuad(bottomRight - 1, topRight - 1, topRight, bottomRight);
    }
  }
  return grid.SmoothNormals();
}

Shape QuadShape(const Vector3& bottomLeft, const Vector3& toRight, const Vector3& toTop) {
  return GridShape(1, 1, [&](float u, float v) { return bottomLeft + toRight * u + toTop * v; });
}

Shape BoxShape(const Vector3& min, const Vector3& max) {
  const Vector3 x = {max.x - min.x, 0, 0};
  const Vector3 y = {0, max.y - min.y, 0};
  const Vector3 z = {0, 0, max.z - min.z};
  // Each side is smoothed before it is appended, which leaves 24 vertices and sharp edges.
  return QuadShape(min, x, y)
      .Append(QuadShape(min + x, z, y))
      .Append(QuadShape(min + x + z, -x, y))
      .Append(QuadShape(min + z, -z, y))
      .Append(QuadShape(min + y, x, z))
      .Append(QuadShape(min + z, x, -z));
}

Shape LatheShape(const std::vector<Ring>& profile, int sides) {
  const int rows = static_cast<int>(profile.size()) - 1;
  return GridShape(sides, rows, [&](float u, float v) {
    // v is row / rows, so this gives back the ring's index. The profile needs at least two rings.
    const Ring& ring = profile.at(RoundToInt(v * static_cast<float>(rows)));
    // The last column returns to exactly angle 0, so both sides of the seam weld and are smoothed
    // as one.
    const float angle = u < 1 ? 2 * kPi * u : 0;
    return Vector3{ring.radius * std::cos(angle), ring.height, ring.radius * std::sin(angle)};
  });
}

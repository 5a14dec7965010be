#pragma once

#include <functional>

#include "scene/mesh.h"

using Triangle = std::array<int, 3>;

// Triangles being put together, of any number. Seen from the front, a triangle's corners run clockwise.
struct Shape {
  int AddVertex(const MshVertex& vertex);
  void AddTriangle(int a, int b, int c) { triangles.push_back({a, b, c}); }
  void AddQuad(int a, int b, int c, int d);

  // Normals follow the matrix, and fronts stay fronts in a mirror.
  Shape& Transform(const Matrix4& matrix);
  Shape& Append(const Shape& other, const Matrix4& placement = kIdentityMatrix);
  Shape& Paint(uint32_t color);
  // Gives each vertex the mean direction of the triangles around it. Vertices in one place, as along a texture seam,
  // count as one, so smooth the pieces apart and then append them wherever an edge is to stay sharp.
  Shape& SmoothNormals();

  std::vector<MshVertex> vertices;
  std::vector<Triangle> triangles;
};

// These come with normals, and show the whole picture upright on each face.

// A sheet of columns x rows cells. `positionAt` gets u and v from 0 to 1, which become the texture coordinates; the
// front is the side from which u runs to the right and v upward.
Shape GridShape(int columns, int rows, const std::function<Vector3(float u, float v)>& positionAt);
Shape QuadShape(const Vector3& bottomLeft, const Vector3& toRight, const Vector3& toTop);
Shape BoxShape(const Vector3& min, const Vector3& max);

struct Ring {
  float radius = 0;
  float height = 0;
};

// Turns a profile, given from the bottom up, around the y axis. A radius of 0 closes an end.
Shape LatheShape(const std::vector<Ring>& profile, int sides);

#pragma once

#include <array>

#include "core/vector3.h"

// Row-major, for row vectors: a point is transformed as p x M, so a x b applies a first. Rows 0 to 2 are the axes and
// row 3 the translation. A new matrix is the identity.
struct Matrix4 {
  std::array<float, 16> m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  constexpr float& operator[](int index) { return m[index]; }
  constexpr float operator[](int index) const { return m[index]; }

  constexpr Vector3 Row(int row) const { return {m[row * 4], m[row * 4 + 1], m[row * 4 + 2]}; }
  constexpr void SetRow(int row, const Vector3& v) {
    m[row * 4] = v.x;
    m[row * 4 + 1] = v.y;
    m[row * 4 + 2] = v.z;
  }
  constexpr Vector3 Position() const { return Row(3); }
  constexpr void SetPosition(const Vector3& position) { SetRow(3, position); }

  // Without the translation.
  constexpr Vector3 TransformDirection(const Vector3& v) const { return Row(0) * v.x + Row(1) * v.y + Row(2) * v.z; }

  bool operator==(const Matrix4&) const = default;
};

inline constexpr Matrix4 kIdentityMatrix;

enum class Axis { X, Y, Z };

Matrix4 MatrixFromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis, const Vector3& position);
Matrix4 MatrixTranslation(const Vector3& position);
// A positive angle turns y toward z (about X), x toward z (about Y) and x toward y (about Z).
void MatrixSetAxisRotation(Matrix4& matrix, Axis axis, float radians);
Matrix4 MatrixAxisRotation(Axis axis, float radians);

Matrix4 operator*(const Matrix4& a, const Matrix4& b);
// These two take the last column to be 0, 0, 0, 1.
Matrix4 MatrixMultiplyAffine(const Matrix4& a, const Matrix4& b);
// Leaves `inverse` as it is, and gives false, when the determinant is within 0.0001 of zero.
bool MatrixInvertAffine(Matrix4& inverse, const Matrix4& matrix);

constexpr Vector3 operator*(const Vector3& point, const Matrix4& matrix) {
  return matrix.TransformDirection(point) + matrix.Position();
}

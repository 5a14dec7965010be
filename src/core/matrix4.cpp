/*
 * Builds, multiplies and inverts transforms for row vectors. MatrixFromAxes is the common base:
 * rotations, affine products and inverses all hand it three axis rows and a position.
 */
#include "core/matrix4.h"

Vector3& Vector3::TransformPoint(const Matrix4& matrix, const Vector3& point) { return Assign(point * matrix); }

Matrix4 MatrixFromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis, const Vector3& position) {
  // Starts as the identity, and SetRow leaves the fourth column alone, so that column stays 0, 0,
  // 0, 1.
  Matrix4 matrix;
  matrix.SetRow(0, xAxis);
  matrix.SetRow(1, yAxis);
  matrix.SetRow(2, zAxis);
  matrix.SetPosition(position);
  return matrix;
}

Matrix4 MatrixTranslation(const Vector3& position) {
  Matrix4 matrix;
  matrix.SetPosition(position);
  return matrix;
}

Matrix4 MatrixAxisRotation(Axis axis, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  switch (axis) {
    case Axis::X: return MatrixFromAxes({1, 0, 0}, {0, c, s}, {0, -s, c}, {});
    case Axis::Y: return MatrixFromAxes({c, 0, s}, {0, 1, 0}, {-s, 0, c}, {});
    // At 90 degrees the first row is 0, 1, 0, so x lands on y.
    case Axis::Z: return MatrixFromAxes({c, s, 0}, {-s, c, 0}, {0, 0, 1}, {});
  }
  // Reached only by a value that is no enumerator. The inner braces make every element zero
  // instead of the identity.
  return Matrix4{{}};
}

void MatrixSetAxisRotation(Matrix4& matrix, Axis axis, float radians) { matrix = MatrixAxisRotation(axis, radians); }

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 product;
  for (int row = 0; row < 16; row += 4) {
    for (int column = 0; column < 4; ++column) {
      product[row + column] =
          a[row] * b[column] + a[row + 1] * b[column + 4] + a[row + 2] * b[column + 8] + a[row + 3] * b[column + 12];
    }
  }
  return product;
}

Matrix4 MatrixMultiplyAffine(const Matrix4& a, const Matrix4& b) {
  // The axes of `a` go through `b` as directions, and only its position also picks up the
  // translation of `b`.
  return MatrixFromAxes(b.TransformDirection(a.Row(0)), b.TransformDirection(a.Row(1)), b.TransformDirection(a.Row(2)),
                        a.Position() * b);
}

bool MatrixInvertAffine(Matrix4& inverse, const Matrix4& matrix) {
  // The inverse's columns are the cross products of the rows, over the determinant.
  const Vector3 a = matrix.Row(1).Cross(matrix.Row(2));
  const Vector3 b = matrix.Row(2).Cross(matrix.Row(0));
  const Vector3 c = matrix.Row(0).Cross(matrix.Row(1));
  const float determinant = matrix.Row(0).Dot(a);
  // Written as a negation so that a NaN determinant is refused too.
  if (!(std::abs(determinant) > 0.0001f)) return false;

  const float scale = 1.0f / determinant;
  // Taking the x parts together, then y and z, turns the columns into rows. For a scale of 2, `a`
  // is 4, 0, 0 and the determinant 8, which gives 0.5.
  Matrix4 result = MatrixFromAxes(Vector3{a.x, b.x, c.x} * scale, Vector3{a.y, b.y, c.y} * scale,
                                  Vector3{a.z, b.z, c.z} * scale, {});
  // Undoes the translation in the inverted axes: with that scale, a position of 6, 0, 0 becomes
  // -3, 0, 0.
  result.SetPosition(-result.TransformDirection(matrix.Position()));
  // Written last, so `inverse` may be the same object as `matrix`.
  inverse = result;
  return true;
}

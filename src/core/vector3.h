#pragma once

#include <cmath>

struct Matrix4;

// The space is left-handed: x right, y up, z forward.
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3& Assign(const Vector3& other) { return *this = other; }
  constexpr Vector3& SetFromPointers(const float* px, const float* py, const float* pz) {
    return Assign({*px, *py, *pz});
  }

  constexpr Vector3 Add(const Vector3& other) const { return {x + other.x, y + other.y, z + other.z}; }
  constexpr Vector3& AddInPlace(const Vector3& other) { return Assign(Add(other)); }
  constexpr Vector3 Subtract(const Vector3& other) const { return {x - other.x, y - other.y, z - other.z}; }
  constexpr Vector3 Scale(float factor) const { return {x * factor, y * factor, z * factor}; }
  constexpr float Dot(const Vector3& other) const { return x * other.x + y * other.y + z * other.z; }
  constexpr Vector3 Cross(const Vector3& other) const {
    return {y * other.z - other.y * z, z * other.x - other.z * x, x * other.y - other.x * y};
  }
  float Length() const { return std::sqrt(Dot(*this)); }

  // Becomes the direction of `v`, unless that is too short to have one.
  Vector3& Normalize(const Vector3& v) {
    const float length = v.Length();
    return length < 0.0001f ? *this : Assign(v.Scale(1.0f / length));
  }
  Vector3 Normalized() const { return Vector3(*this).Normalize(*this); }

  // Becomes point x matrix.
  Vector3& TransformPoint(const Matrix4& matrix, const Vector3& point);

  bool operator==(const Vector3&) const = default;
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return a.Add(b); }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return a.Subtract(b); }
constexpr Vector3 operator-(const Vector3& v) { return v.Scale(-1); }
constexpr Vector3 operator*(const Vector3& v, float factor) { return v.Scale(factor); }
constexpr Vector3 operator*(float factor, const Vector3& v) { return v.Scale(factor); }
constexpr Vector3& operator+=(Vector3& a, const Vector3& b) { return a.AddInPlace(b); }
constexpr Vector3& operator-=(Vector3& a, const Vector3& b) { return a = a - b; }
constexpr Vector3& operator*=(Vector3& v, float factor) { return v = v * factor; }

#pragma once

#include <algorithm>

// A place, or a size, in pixels of the menu viewport: x to the right and y down.
struct ScreenPoint {
  float x = 0;
  float y = 0;

  bool operator==(const ScreenPoint&) const = default;
};

constexpr ScreenPoint operator+(ScreenPoint a, ScreenPoint b) { return {a.x + b.x, a.y + b.y}; }
constexpr ScreenPoint operator-(ScreenPoint a, ScreenPoint b) { return {a.x - b.x, a.y - b.y}; }
constexpr ScreenPoint operator*(ScreenPoint point, float factor) { return {point.x * factor, point.y * factor}; }

// Its edges run between pixels, so the right and bottom ones are outside it.
struct ScreenRect {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  static constexpr ScreenRect At(ScreenPoint corner, ScreenPoint size) {
    return {corner.x, corner.y, corner.x + size.x, corner.y + size.y};
  }

  constexpr float Width() const { return right - left; }
  constexpr float Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return !(left < right && top < bottom); }
  constexpr bool Contains(ScreenPoint point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }
  constexpr ScreenRect Intersect(const ScreenRect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }

  bool operator==(const ScreenRect&) const = default;
};

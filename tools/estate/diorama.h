#pragma once

#include <cstdint>

#include "tools/paint/canvas.h"

// A rectangle of a plot, which is ten units square: u runs down to the right, and v down to the left.
struct Footprint {
  float u = 0;
  float v = 0;
  float length = 0;  // along u
  float width = 0;   // along v

  float FarU() const { return u + length; }
  float FarV() const { return v + width; }
  Footprint Grown(float margin) const { return {u - margin, v - margin, length + 2 * margin, width + 2 * margin}; }
};

// One plot seen from above a corner, lit from the left. Nothing is sorted: paint what is behind first.
class Diorama {
 public:
  static constexpr int kWidth = 168;
  static constexpr int kHeight = 126;

  const Canvas& Painting() const { return canvas_; }

  void Ground(const Footprint& area, uint32_t color);
  // The oval that fits the area: filled, or as a band of that many units.
  void Oval(const Footprint& area, uint32_t color, float height = 0);
  void OvalBand(const Footprint& area, float bandWidth, uint32_t color, float height = 0);
  void Block(const Footprint& area, float bottom, float top, uint32_t color);
  // Walls and a roof whose ridge runs along u, with their shadow.
  void House(const Footprint& area, float wallHeight, uint32_t wallColor, uint32_t roofColor);
  // Doors or windows, evenly spaced along the lit wall.
  void Openings(const Footprint& area, int count, float openingWidth, float bottom, float top, uint32_t color);
  void Beam(Point from, float fromHeight, Point to, float toHeight, float thickness, uint32_t color);
  void Fence(const Footprint& area, uint32_t color);
  void OvalFence(const Footprint& area, uint32_t color);
  void Tree(Point place, float size);
  void Ball(Point place, float height, float radius, uint32_t color);
  void Horse(Point place, uint32_t coat);

 private:
  void Face(std::vector<Point> corners, uint32_t color);
  void Rails(const std::vector<Point>& posts, uint32_t color);

  Canvas canvas_{kWidth, kHeight};
};

// Standing on that pixel, with a crown of that radius.
void PaintTree(Canvas& canvas, Point foot, float radius);

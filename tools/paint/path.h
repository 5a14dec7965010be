#pragma once

#include <string_view>
#include <vector>

// In a picture as it is looked at: x to the right, y down. Pixel (0, 0) reaches from 0 to 1.
struct Point {
  float x = 0;
  float y = 0;
};

constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
constexpr Point operator*(Point a, float factor) { return {a.x * factor, a.y * factor}; }

// Outlines, with their curves already cut into lines. Filling takes what they wind around, so overlapping outlines of
// the same direction unite, and all the ready-made ones go clockwise.
class Path {
 public:
  struct Outline {
    std::vector<Point> points;
    bool closed = false;
  };

  static Path Rectangle(float x, float y, float width, float height, float cornerRadius = 0);
  static Path Ellipse(Point center, float radiusX, float radiusY);
  static Path Circle(Point center, float radius) { return Ellipse(center, radius, radius); }
  // Open. Angles are degrees, clockwise from the right.
  static Path Arc(Point center, float radius, float from, float to);
  static Path Polygon(std::vector<Point> corners);
  static Path Line(std::vector<Point> points);
  // With one tip straight up.
  static Path Star(Point center, float outerRadius, float innerRadius, int tips = 5);
  // From the absolute commands M, L, H, V, Q, C and Z of SVG, as in "M2 2 L9 2 Q9 9 2 9 Z". Throws on anything else.
  static Path Parse(std::string_view commands);

  Path& MoveTo(Point point);
  Path& LineTo(Point point);
  Path& CurveTo(Point control, Point end);
  Path& CurveTo(Point firstControl, Point secondControl, Point end);
  Path& Close();
  Path& Add(const Path& other);

  Path Moved(Point offset) const;
  Path Scaled(float factor) const { return Scaled(factor, factor); }
  Path Scaled(float factorX, float factorY) const;
  Path Rotated(float degrees, Point center) const;
  // The shape that a round pen leaves along the outlines.
  Path Stroked(float width) const;

  const std::vector<Outline>& Outlines() const { return outlines_; }

 private:
  template <typename Function>
  Path Mapped(Function function) const;

  std::vector<Outline> outlines_;
};

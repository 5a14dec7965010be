/*
 * Builds outlines as plain lists of points. MoveTo starts an outline, while LineTo, CurveTo and
 * Close work on the last one, and curves become short lines as they are added. The ready-made
 * shapes are put together from these calls, and the transformations return changed copies through
 * Mapped. Stroked produces many overlapping closed shapes and leaves it to the filling to unite
 * them.
 */
#include "tools/paint/path.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/numbers.h"

namespace {

constexpr int kCurveSteps = 20;
constexpr float kDegreesPerStep = 5;

// As y points down, growing angles turn clockwise: 90 degrees is (0, 1), straight down.
Point Direction(float degrees) { return {std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180)}; }

}  // namespace

Path Path::Rectangle(float x, float y, float width, float height, float cornerRadius) {
  // Held to half the shorter side, so that corners cannot overlap: 20 by 10 with a radius of 8
  // gets 5.
  const float radius = std::min({cornerRadius, width / 2, height / 2});
  const float left = x + radius, right = x + width - radius, top = y + radius, bottom = y + height - radius;
  // This order matches the angles below: the arc from 0 to 90 degrees is the bottom right corner,
  // and the rest follow clockwise. With radius 0 the centres are the corners themselves.
  const std::vector<Point> centers = {{right, bottom}, {left, bottom}, {left, top}, {right, top}};
  if (radius <= 0) return Polygon(centers);
  Path path;
  float angle = 0;
  for (Point center : centers) {
    const Path corner = Arc(center, radius, angle, angle + 90);
    // Adding the points to one outline, not the arcs as outlines of their own, lets LineTo draw
    // the straight sides between them.
    for (Point point : corner.outlines_[0].points) path.LineTo(point);
    angle += 90;
  }
  return path.Close();
}

Path Path::Ellipse(Point center, float radiusX, float radiusY) {
  // The arc ends at 355 degrees, 72 points in all, and closing it draws the last step without
  // doubling the first point. Scaling comes before moving, as it works from the origin.
  return Arc({}, 1, 0, 360 - kDegreesPerStep).Close().Scaled(radiusX, radiusY).Moved(center);
}

Path Path::Arc(Point center, float radius, float from, float to) {
  // At least one step, as the count is a divisor below. The steps stretch to fit: 92 degrees
  // become 18 of about 5.1 each.
  const int steps = std::max(1, RoundToInt(std::abs(to - from) / kDegreesPerStep));
  Path path;
  for (int i = 0; i <= steps; ++i) path.LineTo(center + Direction(Lerp(from, to, 1.0f * i / steps)) * radius);
  return path;
}

Path Path::Polygon(std::vector<Point> corners) { return Line(std::move(corners)).Close(); }

Path Path::Line(std::vector<Point> points) {
  Path path;
  path.outlines_.push_back({std::move(points)});
  return path;
}

Path Path::Star(Point center, float outerRadius, float innerRadius, int tips) {
  Path path;
  for (int i = 0; i < 2 * tips; ++i) {
    // Even points are tips and odd ones notches. Five tips make ten points 36 degrees apart,
    // starting at -90, straight up.
    path.LineTo(center + Direction(180.0f * i / tips - 90) * (i % 2 ? innerRadius : outerRadius));
  }
  return path.Close();
}

// The pen remembers the last coordinates, so that H and V can change just one of them. Each step
// needs its own letter: a number where a command is due is rejected.
Path Path::Parse(std::string_view commands) {
  std::istringstream input{std::string(commands)};
  Path path;
  Point pen;
  const auto read = [&] {
    input >> pen.x >> pen.y;
    return pen;
  };
  for (char command = 0; input >> command;) {
    if (command == 'M') {
      path.MoveTo(read());
    } else if (command == 'L') {
      path.LineTo(read());
    } else if (command == 'H' || command == 'V') {
      input >> (command == 'H' ? pen.x : pen.y);
      path.LineTo(pen);
    } else if (command == 'Q') {
      const Point control = read();
      // The control point is read in a statement of its own, because the order in which arguments
      // are evaluated is not fixed.
      path.CurveTo(control, read());
    } else if (command == 'C') {
      const Point first = read();
      const Point second = read();
      path.CurveTo(first, second, read());
    } else if (command == 'Z') {
      path.Close();
    } else {
      input.setstate(std::ios::failbit);
    }
    // Tests for failure and not for the end of the text, so a path may end right after a number.
    if (!input) throw std::invalid_argument("not a path: " + std::string(commands));
  }
  return path;
}

Path& Path::MoveTo(Point point) {
  outlines_.push_back({{point}});
  return *this;
}

Path& Path::LineTo(Point point) {
  if (outlines_.empty()) return MoveTo(point);
  outlines_.back().points.push_back(point);
  return *this;
}

Path& Path::CurveTo(Point control, Point end) {
  const Point start = outlines_.empty() ? control : outlines_.back().points.back();
  // The cubic curve with the same shape has its control points two thirds of the way from each end
  // to the single one.
  return CurveTo(Lerp(start, control, 2.0f / 3), Lerp(end, control, 2.0f / 3), end);
}

Path& Path::CurveTo(Point firstControl, Point secondControl, Point end) {
  // A copy, since LineTo may move the points to new memory while the loop runs.
  const Point start = outlines_.empty() ? firstControl : outlines_.back().points.back();
  for (int i = 1; i <= kCurveSteps; ++i) {
    const float t = 1.0f * i / kCurveSteps, s = 1 - t;
    LineTo(start * (s * s * s) + firstControl * (3 * s * s * t) + secondControl * (3 * s * t * t) + end * (t * t * t));
  }
  return *this;
}

Path& Path::Close() {
  // Only marks the outline. A LineTo after it would still extend the same one, so the next shape
  // needs MoveTo.
  if (!outlines_.empty()) outlines_.back().closed = true;
  return *this;
}

Path& Path::Add(const Path& other) {
  outlines_.insert(outlines_.end(), other.outlines_.begin(), other.outlines_.end());
  return *this;
}

template <typename Function>
Path Path::Mapped(Function function) const {
  Path path = *this;
  for (Outline& outline : path.outlines_) {
    for (Point& point : outline.points) point = function(point);
  }
  return path;
}

Path Path::Moved(Point offset) const {
  return Mapped([&](Point point) { return point + offset; });
}

Path Path::Scaled(float factorX, float factorY) const {
  return Mapped([&](Point point) { return Point{point.x * factorX, point.y * factorY}; });
}

Path Path::Rotated(float degrees, Point center) const {
  // Where the x and y axes end up. At 90 degrees a point to the right of the centre moves below
  // it.
  const Point across = Direction(degrees), down = Direction(degrees + 90);
  return Mapped([&](Point point) { return center + across * (point.x - center.x) + down * (point.y - center.y); });
}

Path Path::Stroked(float width) const {
  const Path nib = Circle({}, width / 2);
  Path stroke;
  for (const Outline& outline : outlines_) {
    const size_t count = outline.points.size();
    for (size_t i = 0; i < count; ++i) {
      const Point from = outline.points[i], to = outline.points[(i + 1) % count];
      // A disc on every point rounds the joints and the ends. It comes before the `continue`, so
      // the last point of an open outline gets one too.
      stroke.Add(nib.Moved(from));
      const float length = std::hypot(to.x - from.x, to.y - from.y);
      // Doubled points have no direction and would divide by zero, and an open outline has no line
      // back to its start.
      if (length == 0 || (i + 1 == count && !outline.closed)) continue;
      // For a line to the right and a width of 2 this is (0, -1), upward, which makes the corners
      // below go clockwise like the discs, so that they unite.
      const Point side = Point{to.y - from.y, from.x - to.x} * (width / 2 / length);
      stroke.Add(Polygon({from + side, to + side, to - side, from - side}));
    }
  }
  return stroke;
}

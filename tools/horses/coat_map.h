#pragma once

#include <optional>

#include "tools/horses/horse_body.h"
#include "tools/paint/canvas.h"

// Where a pixel of the coat's picture lies on the standing horse.
struct CoatSpot {
  BodyPart part;
  int leg;
  Vector3 position;
  Vector3 normal;
  // The same position in the head's own space.
  Vector3 onHead;
  // Around and along the part, from 0 to 1.
  Point inPart;
};

// Lets the horse be painted in space, so that nothing shows where one part's piece of the picture ends.
class CoatMap {
 public:
  CoatMap();

  Canvas Painted(const std::function<uint32_t(const CoatSpot&)>& colorAt) const;

 private:
  void Add(const HorsePart& part);

  std::vector<std::optional<CoatSpot>> spots_;
};

// A drawing of the side view, in centimetres, to be thrown onto both sides of the horse.
class SideDrawing {
 public:
  static SideDrawing OfBody() { return {{-100, 0}, {260, 210}, 2}; }
  // In the head's own space.
  static SideDrawing OfHead() { return {{-10, -32}, {76, 40}, 4}; }

  void Fill(const Path& path, uint32_t color) { canvas_.Fill(path.Moved(corner_ * -1).Scaled(scale_), color); }
  void Stroke(std::string_view path, float width, uint32_t color) { Fill(Path::Parse(path).Stroked(width), color); }
  void Blur(float radius) { canvas_.Blur(RoundToInt(radius * scale_)); }
  uint32_t At(const Vector3& position) const;

 private:
  SideDrawing(Point corner, Point size, float scale);

  Point corner_;
  float scale_;
  Canvas canvas_;
};

// An opaque colour with another over it, by that one's alpha times `strength`.
uint32_t Glazed(uint32_t color, uint32_t glaze, float strength = 1);

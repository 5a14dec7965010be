#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sprites/screen_rect.h"

// The triangles of a thick line through some points.
class LineBand {
 public:
  // Every point but the ends takes three vertices, and an index has 16 bits.
  static constexpr size_t kMaxPoints = 65536 / 3;

  struct Vertex {
    ScreenPoint position;
    float u = 0;  // along the line
    float v = 0;  // across it
  };

  // Fewer than two points make no line.
  LineBand(std::span<const ScreenPoint> points, float width);

  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<uint16_t>& Indices() const { return indices_; }

 private:
  // The vertices on the two edges of the band, where a segment starts or ends.
  struct Rung {
    uint16_t left = 0;
    uint16_t right = 0;
  };

  uint16_t AddVertex(ScreenPoint point, ScreenPoint normal, float side, float u);
  Rung AddEnd(ScreenPoint point, ScreenPoint direction, float u);
  // Closes the segment that began at `start`, and gives the start of the next.
  Rung AddBend(Rung start, ScreenPoint point, ScreenPoint incoming, ScreenPoint outgoing, float u);
  void AddSegment(Rung start, Rung end);

  float halfWidth_;
  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;
};

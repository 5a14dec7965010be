#pragma once

#include "tools/courses/course_layout.h"
#include "tools/mesh/shape.h"
#include "tools/scenery/world/setting.h"

constexpr float kSeaLevel = -0.9f;

// The country around a course, as rings that spread from the verge to the horizon. A place in it is a share of the lap
// and the metres beyond the verge.
class Terrain {
 public:
  // From the inside rail.
  static constexpr float kVerge = kTrackWidth + 11;
  // So far the land is level.
  static constexpr float kPlain = 130;
  static constexpr float kHorizon = 1750;

  Terrain(const CourseLayout& layout, const Setting& setting, int seed, int columns);

  // On the triangles as they are drawn.
  Vector3 At(float lapShare, float beyond) const;
  // The plain is smooth and the hills are faceted.
  Shape Plain() const;
  Shape Hills() const;
  // Of level ground, inside the track too.
  uint32_t GroundColor(const Vector3& place, float fromTrack) const;

 private:
  float HeightAt(const Vector3& place, float beyond) const;
  float Noise(const Vector3& place, float featureSize, int octaves) const;
  uint32_t HillColor(const Vector3& place, const Vector3& normal) const;
  int IndexOf(int column, int ring) const { return ring * columns_ + column % columns_; }
  Shape Rings(int first, int last) const;

  const Setting& setting_;
  int seed_;
  int columns_;
  bool clockwise_;
  float shoreZ_ = 0;
  std::vector<MshVertex> grid_;
};

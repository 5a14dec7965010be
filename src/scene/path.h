#pragma once

#include <string>
#include <vector>

#include "core/vector3.h"

// One segment of a curve, for d from 0 to 1.
struct MshCurveSegment {
  Vector3 c0;
  Vector3 c1;
  Vector3 c2;

  Vector3 PositionAt(float d) const { return c0 + c1 * d + c2 * (d * d); }
  Vector3 DerivativeAt(float d) const { return c1 + c2 * (2 * d); }

  bool operator==(const MshCurveSegment&) const = default;
};

// Names the surface from that distance on.
struct MshPathLabel {
  float distance = 0;
  std::string text;

  bool operator==(const MshPathLabel&) const = default;
};

// The two edges of a track. Both have one segment for each point, and the points divide the length evenly.
struct MshPath {
  float length = 0;
  std::vector<MshCurveSegment> curveA;
  std::vector<MshCurveSegment> curveB;
  // Distances along the path: the first is the start line and the last the finish.
  std::vector<float> values;
  std::vector<MshPathLabel> labels;

  int PointCount() const { return static_cast<int>(curveA.size()); }

  bool operator==(const MshPath&) const = default;
};

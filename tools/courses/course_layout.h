#pragma once

#include <vector>

#include "core/vector3.h"
#include "tools/courses/course.h"

// The start grid and the obstacles are made for this width.
constexpr float kTrackWidth = 33.0f;

// A cut across the track. The ground is level, at y = 0.
struct CrossSection {
  Vector3 rail;
  // Unit vectors: the running direction, and away from the infield.
  Vector3 forward;
  Vector3 outward;

  // Negative metres lead into the infield.
  Vector3 Beside(float metresFromRail) const { return rail + outward * metresFromRail; }
};

// The ground plan of a course, for its spline and its scenery alike. Distances run from the finish line along the
// rail, as a race's do, and go on round the course in both directions.
class CourseLayout {
 public:
  explicit CourseLayout(const Course& course);

  // The bends make one convex lap, none is too tight to race round, and the finish is on the home straight.
  bool IsRaceable() const { return raceable_; }
  float LapLength() const { return lapLength_; }

  CrossSection At(float distance) const;
  Vector3 RightEdge(float distance) const { return At(distance).Beside(side_ > 0 ? 0 : kTrackWidth); }
  Vector3 LeftEdge(float distance) const { return At(distance).Beside(side_ > 0 ? kTrackWidth : 0); }

 private:
  // A straight, and the bend at its end.
  struct Leg {
    CrossSection entry;
    float straight = 0;
    Bend bend;
    float turn = 0;

    float Length() const { return straight + turn * bend.radius; }
  };

  Leg StraightBetween(const Bend& from, const Bend& to) const;
  Vector3 OutwardOf(const Vector3& forward) const;

  // +1 where the bends turn right, -1 where they turn left.
  float side_;
  float runIn_;
  std::vector<Leg> legs_;
  float lapLength_ = 0;
  bool raceable_ = false;
};

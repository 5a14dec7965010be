#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "scene/path.h"

enum class MshSurface { Normal, Paved };

// The label texts, by surface.
inline constexpr std::array<std::string_view, 2> kMshSurfaceNames = {"ROUTE_NORMAL", "ROUTE_PAVES"};

// The two edges of a track, sampled by distance. Distances are clamped to the length, and a spline that is empty or
// degenerate samples to zeros.
class MshPathSpline {
 public:
  MshPathSpline() : MshPathSpline(MshPath()) {}
  explicit MshPathSpline(MshPath path);

  // False, and an empty spline, when the mesh file does not load.
  bool Load(std::string_view fileName, std::string_view subDirectory, bool pathGeometryUnwanted = false);
  void Release() { *this = MshPathSpline(); }

  // The unit tangents and the positions of curves A and B. Either result may be null.
  void Sample(float distance, Vector3* tangentA, Vector3* tangentB) const;
  void SampleCubic(float distance, Vector3* positionA, Vector3* positionB) const;
  // Of curve A, seen from above: one over the radius, positive where the track turns left (from x toward z).
  float SampleCurvature(float distance) const;

  float Length() const { return path_.length; }
  int PointCount() const { return path_.PointCount(); }
  // Never empty: the first is the start line and the last the finish.
  const std::vector<float>& Values() const { return path_.values; }
  void SetFirstValue(float distance) { path_.values.front() = distance; }

  // For each point: the distance run so far, weighted by the slope, and the surface.
  const std::vector<float>& Effort() const { return effort_; }
  const std::vector<MshSurface>& Surfaces() const { return surface_; }
  bool HasSurface(MshSurface surface) const;

 private:
  struct Place {
    int segment = 0;
    float fraction = 0;
  };

  bool IsUsable() const { return pointsPerUnit_ > 0; }
  Place Locate(float distance) const;
  void BuildSurfaces();
  void BuildEffort();
  void BuildCurvature();

  MshPath path_;
  float pointsPerUnit_ = 0;
  float unitsPerPoint_ = 0;
  std::vector<float> effort_;
  std::vector<MshSurface> surface_;
  std::vector<float> curvature_;
};

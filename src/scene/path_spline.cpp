/*
 * Turns the two edge curves of a path into something that can be sampled by distance. The
 * constructor first repairs the curves and then derives the tables for surface, effort and
 * curvature from them. A path that fails its checks leaves pointsPerUnit_ at zero, and the
 * samplers then answer zeros without touching the curves. The three samplers go through Locate,
 * which clamps the distance and splits it into a segment and a fraction.
 */
#include "scene/path_spline.h"

#include <limits>

#include "core/numbers.h"
#include "scene/scene_loader.h"

namespace {

constexpr float kDefaultStart = 200;
constexpr float kDefaultRunOut = 400;

// A NaN in x marks a missing coefficient. The loop starts at 2 because c0 is extended from its two
// predecessors, and it runs upwards so that a longer gap builds on points already repaired: after
// 10 and 12 come 14 and 16.
void RepairMissingPoints(std::vector<MshCurveSegment>& curve) {
  for (size_t i = 2; i < curve.size(); ++i) {
    if (std::isnan(curve[i].c0.x)) curve[i].c0 = curve[i - 1].c0 * 2 - curve[i - 2].c0;
    if (std::isnan(curve[i].c1.x)) curve[i].c1 = curve[i - 1].c1;
    if (std::isnan(curve[i].c2.x)) curve[i].c2 = {};
  }
}

// The position in kMshSurfaceNames is the enum value, so both must keep the same order. Unknown
// text counts as Normal.
MshSurface SurfaceNamed(std::string_view text) {
  const auto* found = std::find(kMshSurfaceNames.begin(), kMshSurfaceNames.end(), text);
  return found == kMshSurfaceNames.end() ? MshSurface::Normal : MshSurface(found - kMshSurfaceNames.begin());
}

// The tests run from steep to flat, so each needs only its lower bound. A slope of 0.1 doubles the
// cost and -0.2 lowers it to 0.4. A NaN slope fails them all and gets 0.1.
float SlopeFactor(float slope) {
  if (slope >= 0.3f) return 3.0f;
  if (slope >= 0.15f) return slope * 3.3333f + 1.25f;
  if (slope >= 0) return slope * 10.0f + 1.0f;
  if (slope >= -0.3f) return slope * 3.0f + 1.0f;
  return 0.1f;
}

// Takes the curvature at the segment's start, from c1 and twice c2, and leaves height out. With c1
// = (2, 0, 0) and c2 = (0, 0, 1), q is 4 and the result 4 / (4 * 2) = 0.5.
float HorizontalCurvature(const MshCurveSegment& segment) {
  const Vector3& d = segment.c1;
  const Vector3& c = segment.c2;
  const float q = d.x * d.x + d.z * d.z;
  if (q == 0) return std::numeric_limits<float>::max();
  return (2 * c.z * d.x - 2 * c.x * d.z) / (q * std::sqrt(q));
}

Vector3 FiniteOrZero(const Vector3& v) { return std::isfinite(v.x + v.y + v.z) ? v : Vector3(); }

}  // namespace

MshPathSpline::MshPathSpline(MshPath path) : path_(std::move(path)) {
  if (!std::isfinite(path_.length) || path_.length < 0) path_.length = 0;
  if (path_.values.empty()) path_.values = {kDefaultStart, path_.length - kDefaultRunOut};
  // The early return leaves pointsPerUnit_ at zero, which is what IsUsable tests. The values are
  // filled in before it, so that Values and SetFirstValue find an entry even in an empty spline.
  if (PointCount() < 2 || path_.curveB.size() != path_.curveA.size() || !std::isnormal(path_.length)) return;

  pointsPerUnit_ = static_cast<float>(PointCount() - 1) / path_.length;
  unitsPerPoint_ = path_.length / static_cast<float>(PointCount() - 1);
  RepairMissingPoints(path_.curveA);
  RepairMissingPoints(path_.curveB);
  BuildSurfaces();
  BuildEffort();
  BuildCurvature();
}

bool MshPathSpline::Load(std::string_view fileName, std::string_view subDirectory, bool pathGeometryUnwanted) {
  MshScene scene;
  if (pathGeometryUnwanted) scene.SetPathGeometryUnwanted();
  const bool loaded = MshLoadScene(scene, fileName, subDirectory);
  *this = MshPathSpline(scene.GetPath());
  return loaded;
}

void MshPathSpline::BuildSurfaces() {
  MshSurface current = MshSurface::Normal;
  auto label = path_.labels.begin();
  for (int point = 0; point < PointCount(); ++point) {
    const float distance = static_cast<float>(point) * path_.length / static_cast<float>(PointCount());
    // Takes at most one label per point, and a label waits until a point lies beyond its distance,
    // so the labels must be in ascending order.
    if (label != path_.labels.end() && label->distance < distance) current = SurfaceNamed(label++->text);
    surface_.push_back(current);
  }
}

void MshPathSpline::BuildEffort() {
  effort_ = {0};
  for (int point = 1; point < PointCount(); ++point) {
    // c1.y is the rise per point, and pointsPerUnit_ makes it a rise per unit. A rise of 0.5 at
    // 0.1 points per unit is a slope of 0.05 with factor 1.5, so a step of 10 units counts as 15.
    const float slope = path_.curveB[std::min(point, PointCount() - 2)].c1.y * pointsPerUnit_;
    effort_.push_back(effort_.back() + unitsPerPoint_ * SlopeFactor(slope));
  }
}

void MshPathSpline::BuildCurvature() {
  for (const MshCurveSegment& segment : path_.curveA) curvature_.push_back(HorizontalCurvature(segment));
  // Repeats the last value, because SampleCurvature also reads the entry after its segment.
  curvature_.push_back(curvature_.back());
}

bool MshPathSpline::HasSurface(MshSurface surface) const {
  return std::find(surface_.begin(), surface_.end(), surface) != surface_.end();
}

MshPathSpline::Place MshPathSpline::Locate(float distance) const {
  // A NaN distance fails the comparison and lands at the start, like a negative one.
  const float point = distance > 0 ? std::min(distance, path_.length) * pointsPerUnit_ : 0;
  // Without points this gives segment -1, so callers must check IsUsable before they index with
  // it. A point of 25.5 becomes segment 25 and fraction 0.5.
  const int segment = std::min(ToInt(point), PointCount() - 1);
  return {segment, point - static_cast<float>(segment)};
}

void MshPathSpline::Sample(float distance, Vector3* tangentA, Vector3* tangentB) const {
  const Place place = Locate(distance);
  const auto tangentOf = [&](const std::vector<MshCurveSegment>& curve) {
    return IsUsable() ? FiniteOrZero(curve[place.segment].DerivativeAt(place.fraction)).Normalized() : Vector3();
  };
  if (tangentA) *tangentA = tangentOf(path_.curveA);
  if (tangentB) *tangentB = tangentOf(path_.curveB);
}

void MshPathSpline::SampleCubic(float distance, Vector3* positionA, Vector3* positionB) const {
  const Place place = Locate(distance);
  const auto positionOf = [&](const std::vector<MshCurveSegment>& curve) {
    return IsUsable() ? FiniteOrZero(curve[place.segment].PositionAt(place.fraction)) : Vector3();
  };
  if (positionA) *positionA = positionOf(path_.curveA);
  if (positionB) *positionB = positionOf(path_.curveB);
}

float MshPathSpline::SampleCurvature(float distance) const {
  if (!IsUsable()) return 0;
  const auto [segment, fraction] = Locate(distance);
  const float curvature = (1 - fraction) * curvature_[segment] + fraction * curvature_[segment + 1];
  return std::isnan(curvature) ? 0 : curvature;
}

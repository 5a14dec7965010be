#include "tools/mesh/path_fitting.h"

namespace {

std::vector<MshCurveSegment> FitCurve(float length, int pointCount, const TrackEdge& edge) {
  const auto at = [&](double point) { return edge(static_cast<float>(point * length / (pointCount - 1))); };
  std::vector<MshCurveSegment> curve;
  for (int i = 0; i + 1 < pointCount; ++i) {
    const Vector3 start = at(i);
    const Vector3 toMiddle = at(i + 0.5) - start;
    const Vector3 toEnd = at(i + 1) - start;
    curve.push_back({start, toMiddle * 4 - toEnd, toEnd * 2 - toMiddle * 4});
  }
  // The last point has nowhere to go, and carries on as the segment before it ends.
  if (!curve.empty()) curve.push_back({edge(length), curve.back().DerivativeAt(1), curve.back().c2});
  return curve;
}

}  // namespace

MshPath FitPath(float length, int pointCount, const TrackEdge& edgeA, const TrackEdge& edgeB) {
  return {length, FitCurve(length, pointCount, edgeA), FitCurve(length, pointCount, edgeB)};
}

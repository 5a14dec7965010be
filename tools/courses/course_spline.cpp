#include "tools/courses/course_spline.h"

#include <cmath>

#include "core/numbers.h"
#include "tools/courses/course_layout.h"
#include "tools/mesh/path_fitting.h"

namespace {

constexpr float kLongestRace = 4500.0f;
// For the trotters' run-up and their handicaps.
constexpr float kLeadIn = 200.0f;
// The winner runs on at full speed until the last horse is home.
constexpr float kLeastRunOut = 1500.0f;
constexpr float kPointSpacing = 8.0f;

}  // namespace

MshPath BuildCourseSpline(const CourseLayout& layout) {
  constexpr float kFinish = kLeadIn + kLongestRace;
  const float length = std::ceil((kFinish + kLeastRunOut) / layout.LapLength()) * layout.LapLength();
  MshPath path = FitPath(
      length, RoundToInt(length / kPointSpacing) + 1,
      [&](float distance) { return layout.RightEdge(distance - kFinish); },
      [&](float distance) { return layout.LeftEdge(distance - kFinish); });
  path.values = {kLeadIn, kFinish};
  return path;
}

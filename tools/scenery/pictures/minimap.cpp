/*
 * Draws the course from above by sampling the layout at even steps around the lap. A first pass
 * finds the bounds, which set one scale for both axes, and a second turns the racing line into
 * points for a closed path. The layers depend on their order: infield, white edge, surface,
 * finish.
 */
#include "scene/mesh.h"
#include "tools/courses/course_layout.h"
#include "tools/scenery/colors.h"
#include "tools/scenery/pictures/pictures.h"
#include "tools/scenery/world/setting.h"

namespace {

constexpr int kSize = 256;
constexpr int kSteps = 240;
// Around the outer edge, as in the table Pistes.
constexpr float kFrameMargin = 20;

}  // namespace

Canvas PaintMinimap(const Course& course) {
  const CourseLayout layout(course);
  const auto sectionAt = [&](int step) { return layout.At(layout.LapLength() * step / kSteps); };
  MshBounds frame;
  for (int step = 0; step < kSteps; ++step) frame.Add(sectionAt(step).Beside(kTrackWidth + kFrameMargin));
  const Vector3 extent = frame.Max() - frame.Min();
  const float scale = kSize / std::max(extent.x, extent.z);
  const auto onMap = [&](const Vector3& place) {
    const Vector3 offset = (place - frame.Centre()) * scale;
    // The canvas counts y downward, so z is subtracted to put +z at the top.
    return Point{kSize / 2.0f + offset.x, kSize / 2.0f - offset.z};
  };

  // The band is drawn wider than it is, around the line that the horses take.
  constexpr float kRacingLine = 8, kBand = 13;
  std::vector<Point> points;
  points.reserve(kSteps);
  for (int step = 0; step < kSteps; ++step) points.push_back(onMap(sectionAt(step).Beside(kRacingLine)));
  const Path lap = Path::Polygon(points);
  Canvas canvas(kSize, kSize);
  canvas.Fill(lap, 0x70142A1C);
  // The 4 extra pixels leave a white rim of 2 on either side once the surface is drawn over it.
  canvas.Stroke(lap, kBand + 4, kWhite);
  canvas.Stroke(lap, kBand, ColorOf(course.surface));
  const Point finish = points.front();
  // The two places are one unit apart, or `scale` pixels, so dividing by it leaves a length of 0.8
  // * 13 = 10.4. The line thus spans 20.8 pixels and stands out beyond the 17 of the white band.
  const Point across = (onMap(layout.At(0).Beside(kRacingLine + 1)) - finish) * (kBand * 0.8f / scale);
  canvas.Stroke(Path::Line({finish - across, finish + across}), 4, kRed);
  return canvas;
}

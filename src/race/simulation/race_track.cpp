/*
 * Reads the track, wind and ground of one race from the database, loads the track's spline and
 * derives from it the start, the finish and the width. The constructor does all of this, and the
 * geometry queries afterwards only read the result. Obstacles come last, because their spacing
 * needs the length between start and finish.
 */
#include "race/simulation/race_track.h"

#include <algorithm>

#include "core/log.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "race/simulation/race_game.h"
#include "schema/game_joins.h"

namespace {

constexpr const char* kSplineDirectory = "msh/hippo/splines";
constexpr int kRailOnTheLeft = 1;
constexpr float kWidthMeasuredAt = 100.0f;
constexpr float kObstacleSpacing = 250.0f;
// The run to the finish is kept clear of obstacles.
constexpr float kClearRunIn = 400.0f;

Minimap ReadMinimap(const TrackTable& tracks, int track) {
  const Vector3 lowest = {tracks.minX[track], 0, tracks.minZ[track]};
  const Vector3 highest = {tracks.maxX[track], 0, tracks.maxZ[track]};
  // The longer side makes the map a square that holds the whole track. Without any extent the
  // scale falls back to 1, so it is never zero or negative.
  const float scale = std::max(highest.x - lowest.x, highest.z - lowest.z);
  return {(lowest + highest) * 0.5f, scale > 0 ? scale : 1.0f, tracks.minimapWidthRatio[track]};
}

}  // namespace

RaceTrack::RaceTrack(RaceGame& game, int race) {
  const GameJoins& joins = game.Joins();
  trackKey_ = joins.calendar.track[race];
  racecourseKey_ = joins.tracks.racecourse[trackKey_];
  surfaceType_ = joins.tracks.surface[trackKey_];
  distanceClass_ = joins.calendar.distanceClass[race];
  direction_ = joins.racecourses.rail[racecourseKey_] == kRailOnTheLeft ? -1.0f : 1.0f;
  racecourseKind_ = joins.racecourses.kind[racecourseKey_];
  // The wind belongs to the race's place in the meeting, which is a different key from the
  // calendar's.
  const int meetingRace = game.GetCurrentRaceIndex();
  wind_ = {joins.meetingRaces.windX[meetingRace], 0, joins.meetingRaces.windZ[meetingRace]};
  groundHeaviness_ = joins.calendar.heaviness[race];
  minimap_ = ReadMinimap(joins.tracks, trackKey_);

  const std::string meshName = joins.tracks.mesh[trackKey_];
  loaded_ = LoadSpline(meshName, static_cast<float>(joins.calendar.distance[race]));
  if (!loaded_) {
    LogPrintf("[RaceTrack] Race %i cannot be run: \"%s\" gives no track for it.\n", race, meshName.c_str());
  } else if (joins.calendar.raceType[race] == RaceType::Obstacles) {
    PlaceObstacles();
  }
}

Vector3 RaceTrack::TangentAt(float distance) const {
  Vector3 tangent;
  spline_.Sample(distance, &tangent, nullptr);
  return tangent;
}

float RaceTrack::RadiusAt(float distance) const {
  const float curvature = spline_.SampleCurvature(distance);
  // Zero and subnormal curvatures count as straight, which also keeps the reciprocal from
  // overflowing.
  return std::isnormal(curvature) ? 1.0f / curvature : 0.0f;
}

// The spline's radius is that of the right-hand edge, which on a left-handed course is the outer one. Measured there, a
// race would be a tenth shorter than its name.
float RaceTrack::ProgressPerMetre(float distance, float lateral) const {
  const float radius = RadiusAt(distance);
  // Straights, with their radius of 0, end here, and so do bends so tight that the division below
  // could come near zero.
  if (std::abs(radius) <= width_ + 5.0f) return 1.0f;
  // Lateral is 0 at the right-hand edge and negative to the left of it. On a left-handed bend of
  // radius 100 and width 20 the rail's radius is 80, so a horse at -10 makes 80 / 90, or 0.89 m,
  // for each metre run.
  const float railRadius = IsRightHanded() ? radius : radius - width_;
  return railRadius / (radius + lateral);
}

bool RaceTrack::LoadSpline(const std::string& meshName, float raceDistance) {
  LogPrintf("VL : chargement de la spline %s\n", meshName.c_str());
  // On a joining machine the name comes from the host.
  if (!IsContainedPath(meshName) || !spline_.Load(meshName, kSplineDirectory)) return false;

  finish_ = spline_.Values().back();
  // The start is counted back from the finish: 2500 less a race of 2100 m gives 400. A race longer
  // than the spline allows starts at 1 and is shorter than its name.
  start_ = std::max(finish_ - raceDistance, 1.0f);
  spline_.SetFirstValue(start_);

  Vector3 right;
  Vector3 left;
  // One measurement, rounded to whole metres, serves as the width of the whole track.
  spline_.SampleCubic(kWidthMeasuredAt, &right, &left);
  width_ = static_cast<float>(RoundToInt((left - right).Length()));
  // Two metres are the least that a sulky fits in.
  return width_ >= 2.0f && start_ < finish_ && finish_ <= spline_.Length();
}

void RaceTrack::PlaceObstacles() {
  // 0.004 is one over the spacing. A length of 3150 m gives 10 obstacles and an offset of 125 m,
  // so they stand from 375 m to 2625 m after the start. At 650 m or less the count is not positive
  // and none is placed.
  const int count = ToInt((Length() - kClearRunIn - kObstacleSpacing) * 0.004f);
  const float offset = (Length() - kClearRunIn - static_cast<float>(count) * kObstacleSpacing) * 0.5f;
  for (int number = 1; number <= count; ++number) {
    const float distance = start_ + static_cast<float>(number) * kObstacleSpacing + offset;
    Vector3 right;
    Vector3 left;
    spline_.SampleCubic(distance, &right, &left);
    // Points from the right-hand edge to the left-hand one. On a right-handed course the
    // obstacle's origin lies 34 m that way from the right edge, otherwise 1 m beyond the left
    // edge.
    const Vector3 across = (left - right).Normalized();
    const Vector3 position = IsRightHanded() ? right + 34.0f * across : left + across;
    obstacles_.push_back({distance, MatrixFromAxes(across, {0, 1, 0}, TangentAt(distance), position)});
  }
}

/*
 * Averages the track spline's two edges around a distance and builds an upright frame there from
 * the line between them.
 */
#include "race/view/track_frame.h"

#include <cmath>

#include "race/simulation/race_track.h"

Matrix4 TrackFrame(const RaceTrack& track, float distance, float lateral) {
  // Laps wrap round: on a spline of 2000 metres, a distance of 2100 is sampled at 100.
  if (distance >= track.SplineLength() && track.IsLoaded()) distance = std::fmod(distance, track.SplineLength());
  // Three samples, so that a horse does not swerve where a bend begins.
  Vector3 rightEdge;
  Vector3 leftEdge;
  for (const float offset : {-5.0f, 0.0f, 5.0f}) {
    Vector3 right;
    Vector3 left;
    track.Spline().SampleCubic(distance + offset, &right, &left);
    rightEdge += right * (1.0f / 3);
    leftEdge += left * (1.0f / 3);
  }
  constexpr Vector3 kUp = {0, 1, 0};
  const Vector3 toRight = Vector3{1, 0, 0}.Normalize(rightEdge - leftEdge);
  return MatrixFromAxes(toRight, kUp, toRight.Cross(kUp), rightEdge + toRight * lateral);
}

Matrix4 FrameBesideRail(const RaceTrack& track, float distance, float metresFromRail) {
  // On a left-handed track 20 metres wide, 3 metres gives -17, which is 3 in from the left edge.
  return TrackFrame(track, distance, track.IsRightHanded() ? -metresFromRail : metresFromRail - track.Width());
}

#pragma once

#include "core/matrix4.h"

class RaceTrack;

// Upright at a place on the track, with z along it and x to its right. The lateral position is a horse's: 0 at the
// right-hand edge, and falling toward the left.
Matrix4 TrackFrame(const RaceTrack& track, float distance, float lateral);
// The same at so many metres from the rail. Negative metres lead into the infield.
Matrix4 FrameBesideRail(const RaceTrack& track, float distance, float metresFromRail);

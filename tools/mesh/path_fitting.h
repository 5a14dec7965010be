#pragma once

#include <functional>

#include "scene/path.h"

// Where an edge of the track is at a distance from its beginning.
using TrackEdge = std::function<Vector3(float distance)>;

// A path of `pointCount` evenly spaced points (two at least) whose segments pass through both edges at their ends and
// their middles. The edges are asked for distances from 0 to `length`. Keep the points a few metres apart: much closer,
// and the rounding of the positions shows in the curvature.
MshPath FitPath(float length, int pointCount, const TrackEdge& edgeA, const TrackEdge& edgeB);

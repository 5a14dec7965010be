#pragma once

#include "tools/horses/rider_poses.h"
#include "tools/mesh/shape.h"

// A shape for each picture.
struct RiderShapes {
  Shape jacket;
  Shape sleeves;
  Shape cap;
  Shape rest;
};

// With whip and reins.
RiderShapes RiderBody(const RiderPose& pose, int detail);

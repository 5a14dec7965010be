#pragma once

#include "tools/scenery/world/site.h"

// Everything that is seen around one track, in the coordinates of its spline.
MshScene BuildWorld(const Course& course, WorldDetail detail);

// Its steps. Each keeps clear of the ground that those before it have claimed.
void LayTrack(Site& site);
void LayLand(Site& site);
void RaiseEnclosures(Site& site);
void RaiseLandmarks(Site& site);
void PlantTrees(Site& site);

#pragma once

#include <string>

#include "tools/courses/course.h"
#include "tools/paint/canvas.h"

// Grey pictures that repeat, and are coloured by the vertices under them. The track runs along v.
constexpr char kGrassPicture[] = "Textures/hippo/grass.tga";
constexpr char kHarrowedPicture[] = "Textures/hippo/harrowed.tga";
constexpr char kEarthPicture[] = "Textures/hippo/earth.tga";
Canvas PaintGrass();
Canvas PaintHarrowed();
Canvas PaintEarth();
// The vertex colour that shows as this one, on the whole, through such a picture.
uint32_t UnderGrain(uint32_t color);

constexpr char kLeavesPicture[] = "Textures/hippo/leaves.tga";
constexpr char kBrushPicture[] = "Textures/hippo/brush.tga";
Canvas PaintLeaves();
Canvas PaintBrush();

// Beds seen from above, one over the other.
constexpr char kFlowersPicture[] = "Textures/hippo/flowers.tga";
constexpr int kFlowerVarieties = 4;
Canvas PaintFlowers();

// Rows of people, each in a cell of their own.
constexpr char kCrowdPicture[] = "Textures/hippo/crowd.tga";
constexpr int kCrowdColumns = 24;
constexpr int kCrowdRows = 4;
Canvas PaintCrowd();

// Boards, four times as wide as they are high.
constexpr int kAdvertCount = 4;
std::string AdvertPicture(int index);
Canvas PaintAdvert(int index);
std::string BannerPicture(CourseSetting setting);
Canvas PaintBanner(CourseSetting setting);

// Square plates in a grid, row by row from the bottom: the stalls' numbers, then the distances.
constexpr char kPlatesPicture[] = "Textures/hippo/plates.tga";
constexpr int kPlatesAcross = 5;
constexpr int kStallCount = 20;
constexpr int kDistancePostCount = 5;
Canvas PaintPlates();

// A square around the middle of the track, as wide as the track's frame is long, with +z at the top.
Canvas PaintMinimap(const Course& course);

Canvas PaintSmoke();
Canvas PaintRain();

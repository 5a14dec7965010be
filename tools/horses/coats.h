#pragma once

#include "tools/horses/coat_map.h"

constexpr int kCoatCount = 4;
constexpr int kMarkingCount = 3;

// From 1: bay, chestnut, dark bay and dappled grey.
Canvas PaintCoat(const CoatMap& map, int coat);
// Layers, from 1: a star and one sock; a blaze and two socks; a stripe and four stockings.
Canvas PaintMarking(const CoatMap& map, int marking);

// How much daylight falls on the horse there, from about 0.5 under the belly to 1 on the back.
float Daylight(const CoatSpot& spot);

#pragma once

#include "tools/mesh/shape.h"

// The smaller things in and around a course. They stand on the origin with their front toward -z.

Shape Marquee(uint32_t stripe);
Shape Parasol(uint32_t stripe);
Shape FlagPole(float height);
// A red ring on a mast, inside a horseshoe.
Shape WinningPost(uint32_t accent);
Shape MarkerPole(uint32_t stripe);
Shape Floodlight();
Shape BeachHut(uint32_t color);
Shape SailingBoat(uint32_t sail);
Shape Balloon(uint32_t first, uint32_t second);
Shape HayBale();
Shape Sheep();

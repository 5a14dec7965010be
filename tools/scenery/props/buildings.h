#pragma once

#include "tools/mesh/shape.h"

// They stand on the origin with their front toward -z, and reach a little into the ground for the sake of slopes.

struct Masonry {
  uint32_t wall = 0;
  uint32_t roof = 0;
};

// With its ridge along x.
Shape House(float width, float depth, int floors, const Masonry& masonry);
Shape FlatRoofedHouse(float width, int floors, uint32_t wall);
Shape DomedPalace(const Masonry& masonry);
Shape Church(const Masonry& masonry);
Shape Chateau(const Masonry& masonry);
Shape Windmill(const Masonry& masonry);
Shape Lighthouse();
Shape Keep();
Shape Skyscraper(float width, int floors, uint32_t wall);

#pragma once

#include "tools/horses/skin.h"

struct TubeRing {
  Vector3 centre;
  float radius = 0;
  // The radius toward `across`, as a multiple of the other.
  float breadth = 1;
};

// v runs along it by length and u around it, starting opposite `across`, to which the tube must nowhere be parallel.
// For a tube that goes up, with `across` to the right, u is 0.25 at the back and 0.75 in front.
Shape TubeShape(const std::vector<TubeRing>& rings, int sides, const Vector3& across = {1, 0, 0});
Shape RodShape(const std::vector<Vector3>& points, float radius, int sides, const Vector3& across = {1, 0, 0});

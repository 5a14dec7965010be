#pragma once

#include "tools/mesh/shape.h"

enum class TreeKind { Oak, Poplar, Birch, Fir, StonePine, Palm, Bush, Boulder };

// Each seed gives another one of its kind.
Shape Tree(TreeKind kind, uint32_t foliage, int seed);
// The same in as few triangles as will do from afar.
Shape DistantTree(TreeKind kind, uint32_t foliage, int seed);
// How far the crown reaches from the trunk.
float CrownRadius(TreeKind kind);

// A mound along x, for the picture of flowers.
Shape FlowerBed(int variety);
Shape Reeds(int seed);

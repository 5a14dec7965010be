#pragma once

#include <vector>

#include "tools/paint/canvas.h"

// An empty plot, then one picture for each Batiments_DB.Type in order, then scaffolding. All have a Diorama's size.
std::vector<Canvas> PaintBuildings();

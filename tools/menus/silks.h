#pragma once

#include <vector>

#include "tools/paint/canvas.h"

constexpr int kJacketPatterns = 10;
constexpr int kSleevePatterns = 5;
constexpr int kCapPatterns = 5;

// The square layers of a jockey's colours, laid flat: a halo, the shading, and then in white each pattern of the
// jacket, the sleeves and the cap. The first pattern of each is the whole part.
std::vector<Canvas> PaintSilksLayers(int size);

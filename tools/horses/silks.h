#pragma once

#include "tools/horses/tube.h"
#include "tools/paint/canvas.h"

enum class Garment { Jacket, Sleeves, Cap };

int PatternCount(Garment garment);
// Both are grey, to be recoloured. Patterns are layers and count from 1, which is plain.
Canvas PaintGarment(Garment garment);
Canvas PaintPattern(Garment garment, int pattern);

// What is the same for every runner shares one picture: a strip for each of these, and the face.
enum class Swatch { Breeches, Boots, BootTops, Skin, Leather, Steel, Lacquer, Rubber };

// The light of a race is mostly ambient, so this also shades what faces down.
Shape InSwatch(Shape shape, Swatch swatch);
// Wrapped around the head, with the nose at u = 0.75.
constexpr Chart kFaceChart = {0.51f, 0.01f, 0.48f, 0.98f};
Canvas PaintSwatches();

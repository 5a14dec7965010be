#pragma once

#include "tools/horses/coat_map.h"

// Layers over the coat.
Canvas PaintRidingTack(const CoatMap& map);
Canvas PaintHarness(const CoatMap& map, uint32_t leather);
// These three are grey, to take the stable's colour.
Canvas PaintBlinkers(const CoatMap& map);
Canvas PaintBandages(const CoatMap& map);
Canvas PaintNoseband(const CoatMap& map);

// With the saddle on it. The font is to have an em of kClothFontSize.
constexpr int kClothFontSize = 66;
Canvas PaintSaddleCloth(platform::Font& font, int number);

// Where the right rein meets the bit, in the head's own space.
constexpr Vector3 kBitRing = {0.066f, -0.122f, 0.495f};

#pragma once

#include "tools/horses/skin.h"

enum class BodyPart { Trunk, Head, Ear, Hair, Leg };

struct HorsePart {
  BodyPart kind;
  Skin skin;
  // The piece of the coat's picture that it shows.
  Chart chart;
  int leg = 0;
};

// A thoroughbred of 1.62 m at the withers, standing square.
std::vector<HorsePart> HorseParts(int detail);
Skin HorseSkin(int detail);
// The left half of its picture is the horse's left side and the right half its right, both upright as they are seen.
Skin SaddleCloth(int detail);

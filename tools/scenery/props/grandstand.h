#pragma once

#include "tools/mesh/shape.h"
#include "tools/scenery/dice.h"

// Centred on x = 0, with its lowest step at z = 0 and rising toward +z.
struct Grandstand {
  static constexpr float kBayWidth = 10;

  float Width() const { return bays * kBayWidth; }
  Shape Structure() const;
  // Cards for the crowd's picture.
  Shape Spectators(Dice& dice) const;

  int bays = 0;
  int steps = 0;
  uint32_t accent = 0;
};

// A few people side by side, on a card for the crowd's picture.
Shape Onlookers(Dice& dice);
Shape ClockTower(uint32_t accent);

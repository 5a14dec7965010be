#pragma once

#include <array>

#include "schema/game_codes.h"

// A horse that a bet names. A place of 0 is none.
struct BetPick {
  int place = 0;
  double odds = 0;
};

// What a bet pays, its stake included. Picks beyond those that its type takes are ignored.
double BetPayout(BetType type, double stake, const std::array<BetPick, 3>& picks, int runners);

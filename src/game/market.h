#pragma once

#include "core/numbers.h"

// What a horse changes hands for outside an auction, whichever way: a little less the better known the player is.
constexpr int PrivateSalePrice(int value, double playerRenown) { return ToInt(value * (1.05 - 0.001 * playerRenown)); }

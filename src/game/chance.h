#pragma once

#include <initializer_list>

#include "core/random.h"
#include "schema/game_table.h"

// The shapes of draw that the rules are written in. Each takes exactly one number from the generator.

// From the offset up to offset + kRandMax * step.
inline double RandScaled(double step, double offset = 0) { return Rand() * step + offset; }

// 0 to 0.5.
inline double RandHalf() { return Rand() / (2.0 * kRandMax); }

// 0.9 to 1.1.
inline double RandWithinATenth() { return RandScaled(0.0000061037, 0.9); }

// 1 to 99.
inline double RandTrait() { return RandScaled(0.00299081, 1); }

// Numbers or enumerators, both ends included.
template <typename T>
T RandFromTo(T first, T last) {
  return static_cast<T>(static_cast<int>(first) + RandBelow(static_cast<int>(last) - static_cast<int>(first) + 1));
}

// 0 when there is nothing to pick.
inline int PickFrom(const Keys& keys) {
  const int index = RandBelow(static_cast<int>(keys.size()));
  return keys.empty() ? 0 : keys[index];
}

// The chances of at most 0, at most 1 and so on; beyond the last of them the count is one more.
inline int RandCount(std::initializer_list<double> cumulativeChances) {
  const double draw = RandUnit();
  int count = 0;
  for (const double chance : cumulativeChances) count += draw >= chance;
  return count;
}

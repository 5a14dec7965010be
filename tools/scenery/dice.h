#pragma once

#include "core/numbers.h"
#include "tools/paint/paint.h"

// Rolls that depend on the seed alone, so that courses can be built side by side. Roll once in a statement, or within
// braces: the order of other operands is the compiler's choice.
class Dice {
 public:
  explicit Dice(int seed) : seed_(seed) {}

  float Between(float low, float high) { return Lerp(low, high, HashNoise(rolls_++, 0, seed_)); }
  bool Chance(float share) { return Between(0, 1) < share; }
  int Below(int count) { return std::min(ToInt(Between(0, count)), count - 1); }
  template <typename Choices>
  const auto& Pick(const Choices& choices) {
    return choices[Below(static_cast<int>(std::size(choices)))];
  }

 private:
  int seed_;
  int rolls_ = 0;
};

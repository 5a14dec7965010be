#pragma once

#include <cstdint>

// The program's one generator. The same seed gives the same career and the same race, provided that each draw is a
// statement of its own: the order in which operands and arguments are evaluated is the compiler's choice.
constexpr int kRandMax = 32767;

void SeedRandom(uint32_t seed);
// 0 to kRandMax.
int Rand();
// 0 to count - 1, and 0 when there is nothing to choose from. Draws either way.
int RandBelow(int count);
// 0 to 1, both included.
float RandUnit();
// From low to high, both included.
float RandBetween(float low, float high);

// Seeds the generator when it is made: with the time when the seed is 0.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed);
};

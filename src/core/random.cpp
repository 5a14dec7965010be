#include "core/random.h"

#include <ctime>

#include "core/numbers.h"

namespace {

uint32_t state = 1;

}  // namespace

void SeedRandom(uint32_t seed) { state = seed; }

int Rand() {
  state = state * 214013 + 2531011;
  return static_cast<int>(state >> 16 & kRandMax);
}

int RandBelow(int count) {
  const int draw = Rand();
  return count > 0 ? draw % count : 0;
}

float RandUnit() { return static_cast<float>(Rand()) * (1.0f / kRandMax); }

float RandBetween(float low, float high) { return Lerp(low, high, RandUnit()); }

RandomGenerator::RandomGenerator(uint32_t seed) {
  SeedRandom(seed != 0 ? seed : static_cast<uint32_t>(std::time(nullptr)));
}

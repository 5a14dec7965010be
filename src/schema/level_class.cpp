/*
 * Turns a mean ability into its band: 55 lies two whole steps above 30, so it gives 3.
 */
#include "schema/level_class.h"

#include "core/numbers.h"

int GetLevelClass(float meanAbility) {
  constexpr int kMostSteps = 5;
  return 1 + std::clamp(ToInt((meanAbility - kLowestBandStart) / kBandWidth), 0, kMostSteps);
}

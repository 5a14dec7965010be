/*
 * Spends a horse's reserve on whip strokes and turns each into a temporary boost; drawing on the
 * reserve restarts the timer that both the queue and the boost depend on.
 */
#include "race/simulation/horse_whip.h"

#include <algorithm>

namespace {

constexpr float kFirstStrokeShare = 0.2f;
constexpr float kFurtherStrokeShare = 0.3f;
constexpr float kStrokeInterval = 1.5f;
constexpr float kLastStrokeDuration = 10.0f;

}  // namespace

void HorseWhip::QueueStroke() {
  if (queuedStrokes == 0) DrawOnReserve(kFirstStrokeShare);
  ++queuedStrokes;
}

void HorseWhip::Regenerate(float shareOfRace, float recoveryWeight) {
  regenerationRate = 0.25f * recoveryWeight + 0.5f;
  if (reserve < reserveMaximum) {
    reserve = std::min(reserve + shareOfRace * regenerationRate * reserveMaximum, reserveMaximum);
  }
}

void HorseWhip::Advance(float dt, float speedMargin) {
  // With a reserve of 100, the first stroke takes 20; a second one queued behind it takes 30% of
  // the remaining 80 after 1.5 seconds.
  if (queuedStrokes > 1 && timer > kStrokeInterval) {
    DrawOnReserve(kFurtherStrokeShare);
    --queuedStrokes;
  } else if (queuedStrokes == 1 && timer > kLastStrokeDuration) {
    timer = 0;
    queuedStrokes = 0;
  }

  boost = 0;
  if (queuedStrokes == 0) return;
  const float peak = 0.05f * speedMargin + 0.002f * bonus;
  // Rises to the peak in one second, then falls evenly to zero at ten.
  boost = timer < 1.0f ? peak * timer : peak - peak * (timer - 1.0f) / (kLastStrokeDuration - 1.0f);
  timer += dt;
}

void HorseWhip::DrawOnReserve(float share) {
  bonus = share * reserve;
  reserve -= bonus;
  timer = 0;
}

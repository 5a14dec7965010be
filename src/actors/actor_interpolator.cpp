/*
 * Moves the playback clock on by one frame. Advance works out the rate, the offset and the step;
 * Commit then stores the progress that the subclass left in commitValue_ and marks the new state
 * as taken.
 */
#include "actors/actor_interpolator.h"

#include <algorithm>

#include "actors/net_actor_state.h"

namespace {

constexpr float kMaxRate = 60.0f;
constexpr float kMaxInterval = 3.0f;

}  // namespace

void ActorInterpolator::Advance(ActorStateTiming& timing, float dt, int count) {
  const float rate = timing.rateB * timing.rateA * static_cast<float>(count);
  if (timing.pending) {
    rate_ = std::min(rate, kMaxRate);
    lastDtWord_ = 0.0f;
    // How far B is ahead of A in the refs, less the same in the anchors: refs 5 and 3 with anchors
    // 1.5 and 1 give 2 - 0.5 = 1.5.
    offset_ = timing.refB - timing.refA - timing.anchorB + timing.anchorA;
  } else {
    rate_ = rate;
    lastDtWord_ = dt;
    offset_ = 0.0f;
  }
  // At a rate of 0 the clock stands still, and step_ and lastDt_ keep their values from the last
  // active frame.
  if (IsActive()) {
    step_ = dt * rate_;
    timing.refB += step_;
    timing.anchorB += step_;
    lastDt_ = dt;
  }
  progressSeen_ = timing.progress;
  interval_ = std::min(timing.smoothedInterval, kMaxInterval);
}

void ActorInterpolator::Commit(ActorStateTiming& timing) const {
  timing.pending = false;
  timing.progress = commitValue_;
}

/*
 * Moves the shown horses so that they follow the received ones. Play advances the timing, moves
 * each pair and commits at the end: a race that has just started is shown straight from the
 * received motion, and after that each frame closes part of the gap. Blend instead steers with
 * accelerations that lead onto the received course. The received horses change too, since CatchUp
 * advances them before their motion is read.
 */
#include "race/replication/horse_state_smoother.h"

#include <algorithm>
#include <cmath>

#include "race/replication/race_net_state.h"
#include "race/simulation/race_world.h"

namespace {

// With a state older than this, a blended horse just carries on.
constexpr float kStaleAfter = 1.8f;
// A blended horse that is further than this from where it should be is put there.
constexpr float kSnapError = 8.0f;

void Stop(HorseMotion& motion) {
  motion.trackSpeed = motion.lateralSpeed = motion.speed = 0;
  motion.acceleration = motion.lateralAcceleration = 0;
}

void MoveTo(HorseMotion& motion, float distance) {
  motion.previousDistance = motion.distance;
  motion.distance = distance;
  motion.stepDistance = distance - motion.previousDistance;
}

// A received horse is not run backwards; zero or negative time leaves it alone.
void CatchUp(RaceHorse& received, float time) {
  if (time > 0) received.AdvanceByNetSpeeds(time);
}

// The received motion along one direction.
struct Course {
  float position;
  float speed;
  float acceleration;

  float PositionAfter(float time) const { return position + time * speed + 0.5f * time * time * acceleration; }

  // What brings a horse that is `error` ahead, at `ownSpeed`, onto this course in the time that is left.
  float AccelerationToJoin(float error, float ownSpeed, float timeLeft) const {
    // A gap of up to 60 is worked off by 0.3 of itself. For a wider one only the speed is matched,
    // and Snapped deals with the position.
    const float correction = std::abs(error) <= 60.0f ? 0.3f * error : 0.0f;
    // For a horse 2 behind, with 0.5 left, speeds of 16 and 15 and no course acceleration: (16 -
    // 15 + 0.6) / 0.5 = 3.2.
    return (timeLeft * acceleration + speed - ownSpeed - correction) / timeLeft;
  }
};

float Snapped(float position, float target) { return std::abs(position - target) > kSnapError ? target : position; }

}  // namespace

void HorseStateSmoother::Play(RaceNetState& state, float dt, std::span<RaceHorse* const> received,
                              std::span<RaceHorse* const> shown) {
  Advance(state.Timing(), dt, 1);
  // Horses pair up by index, so received must be at least as long as shown.
  for (size_t i = 0; i < shown.size(); ++i) {
    if (state.IsJustStarted()) {
      Extrapolate(*received[i], *shown[i]);
    } else {
      Interpolate(*received[i], *shown[i]);
    }
  }
  Commit(state.Timing());
}

void HorseStateSmoother::Extrapolate(RaceHorse& received, RaceHorse& shown) {
  CatchUp(received, offset_);
  commitValue_ = progressSeen_ + step_;
  CopyOrders(received, shown);

  const HorseMotion& from = received.motion;
  HorseMotion& motion = shown.motion;
  motion.acceleration = from.acceleration;
  motion.lateralAcceleration = from.lateralAcceleration;
  motion.trackSpeed = from.acceleration * offset_ + from.trackSpeed;
  motion.lateralSpeed = from.lateralAcceleration * offset_ + from.lateralSpeed;
  MoveTo(motion, from.trackSpeed * offset_ + from.distance);
  motion.lateral = from.lateralSpeed * offset_ + from.lateral;

  shown.KeepOnTrack();
  // Reads the distance, lateral position and track speed, so it comes after the lines that set
  // them.
  FitToSpline(shown);
  shown.CheckJumpAhead();
}

void HorseStateSmoother::Interpolate(RaceHorse& received, RaceHorse& shown) {
  HorseMotion& motion = shown.motion;
  // An inactive smoother halts the horse where it is, before any orders are copied.
  if (!IsActive()) return Stop(motion);
  CopyOrders(received, shown);
  CatchUp(received, offset_);
  CatchUp(received, lastDtWord_);
  commitValue_ = progressSeen_ + step_;

  // A frame that is longer than the time between states closes the gap, and does not overshoot.
  const float share = std::min(lastDt_ / interval_, 1.0f);
  const HorseMotion& target = received.motion;
  // A copy, because the accelerations below need the speeds from before this frame.
  const HorseMotion before = motion;
  // With a share of 0.2, a horse at 100 moves to 101 for a target of 105. A target behind the
  // horse holds it in place instead of pulling it back.
  MoveTo(motion, motion.distance + std::max(0.0f, target.distance - motion.distance) * share);
  motion.lateral += (target.lateral - motion.lateral) * share;
  motion.trackSpeed = target.trackSpeed;
  motion.lateralSpeed += (target.lateralSpeed - motion.lateralSpeed) * share;
  // A frame of no length keeps the old accelerations, which avoids dividing by zero.
  if (lastDt_ > 0) {
    motion.acceleration = (motion.trackSpeed - before.trackSpeed) / lastDt_;
    motion.lateralAcceleration = (motion.lateralSpeed - before.lateralSpeed) / lastDt_;
  }

  shown.KeepOnTrack();
  FitToSpline(shown);
  shown.CheckJumpAhead();
}

void HorseStateSmoother::Blend(RaceHorse& received, RaceHorse& shown) {
  HorseMotion& motion = shown.motion;
  if (!IsActive()) return Stop(motion);
  shown.whip.reserve = received.whip.reserve;
  shown.abilities.energy = received.abilities.energy;
  CatchUp(received, offset_);

  commitValue_ = progressSeen_;
  float remaining = step_;
  // A step of 0.05 with a lastDt_ of 0.02 runs as 0.02, 0.02 and 0.01; the limit ignores what
  // rounding leaves over.
  while (remaining >= 0.0001f) {
    const float dt = std::min(lastDt_, remaining);
    remaining -= dt;
    // Converge reads this as the time elapsed, so it moves on first.
    commitValue_ += dt;
    if (commitValue_ < kStaleAfter) {
      Converge(received.motion, motion, dt);
    } else {
      motion.acceleration = motion.lateralAcceleration = 0;
      motion.previousDistance = motion.distance;
      shown.AdvanceByNetSpeeds(dt);
    }
  }
}

void HorseStateSmoother::Converge(HorseMotion& received, HorseMotion& shown, float dt) const {
  const float elapsed = commitValue_;
  // AccelerationToJoin divides by this, and a tiny remainder would give a huge result. So 0.01
  // counts as 0.05, with the sign kept.
  const float timeLeft = std::copysign(std::max(std::abs(interval_ - elapsed), 0.05f), interval_ - elapsed);
  // Changes the received motion itself: within one Blend, an acceleration of 4 counts as 2 in the
  // first pass and 1 in the second.
  received.acceleration *= 0.5f;
  const Course along = {received.distance, received.trackSpeed, received.acceleration};
  const Course across = {received.lateral, received.lateralSpeed, received.lateralAcceleration};
  const float distance = along.PositionAfter(elapsed);
  const float lateral = across.PositionAfter(elapsed);

  shown.acceleration = along.AccelerationToJoin(shown.distance - distance, shown.trackSpeed, timeLeft);
  shown.lateralAcceleration = across.AccelerationToJoin(shown.lateral - lateral, shown.lateralSpeed, timeLeft);
  shown.speed = shown.trackSpeed = std::max(0.0f, shown.trackSpeed + dt * shown.acceleration);
  shown.lateralSpeed += dt * shown.lateralAcceleration;
  shown.previousDistance = shown.distance;
  shown.distance = Snapped(shown.distance + dt * shown.trackSpeed, distance);
  shown.lateral = Snapped(shown.lateral + dt * shown.lateralSpeed, lateral);
}

void HorseStateSmoother::CopyOrders(const RaceHorse& received, RaceHorse& shown) {
  shown.whip.reserve = received.whip.reserve;
  shown.whip.strokesGiven = received.whip.strokesGiven;
  shown.abilities.energy = received.abilities.energy;
  shown.orders.acceleration = received.orders.acceleration;
  shown.orders.desiredSpeed = received.orders.desiredSpeed;
  shown.shownStaminaGauge = received.shownStaminaGauge;
  shown.gait = received.gait;
  if (received.runState != shown.runState) shown.SetRunState(received.runState);
}

// States carry the progress along the spline; the legs move at the speed over the ground.
void HorseStateSmoother::FitToSpline(RaceHorse& shown) {
  const RaceTrack& track = shown.World().Track();
  HorseMotion& motion = shown.motion;
  // The distance runs on past the end of the spline: 2300 on a length of 1000 is looked up at 300.
  const float distance = std::fmod(motion.distance, track.SplineLength());
  // A track speed of 18 at 1.2 of progress for each metre is 15 over the ground. With a whip boost
  // of 0.25, the speed below is then 15 / 1.25 = 12.
  motion.effectiveSpeed = motion.trackSpeed / track.ProgressPerMetre(distance, motion.lateral);
  motion.speed = motion.effectiveSpeed / (1.0f + shown.whip.boost);
}

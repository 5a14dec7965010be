/*
 * Turns requests from riders into the orders that the simulation step reads. Nothing moves here:
 * values are checked, limited and stored until the step uses them.
 */
#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "race/simulation/race_horse.h"
#include "race/simulation/race_world.h"

// Each unit is worth 0.1 m/s. The product is taken in 64 bits, so large arguments cannot overflow.
void RaceHorse::Accelerate(int direction, int amount) {
  orders.desiredSpeed += static_cast<float>(int64_t{direction} * amount) * 0.1f;
}

void RaceHorse::SetDesiredSpeed(float speed) {
  if (!std::isfinite(speed)) return;
  orders.acceleration = 0;
  orders.desiredSpeed = speed;
}

// Turns left-positive into rail-positive. Negating in 64 bits keeps the lowest int from
// overflowing.
void RaceHorse::InputLateral(int input) {
  orders.lateralInput = SaturateToInt(track_.IsRightHanded() ? -int64_t{input} : input);
}

void RaceHorse::GiveStartOrder(float reaction) {
  // A trotter takes the order straight into its speed, and no rider reacts better than at once.
  if (std::isfinite(reaction)) orders.start = std::clamp(reaction, -1.0f, 1.0f);
}

void RaceHorse::Whip() {
  if (runState == RunState::Jumping) return;
  // A stroke that sets the horse going is not counted as given.
  if (started_) ++whip.strokesGiven;
  SetStarted();
  whip.QueueStroke();
}

// The first order stands until the landing. Experience 100 raises a player's 0.8 to 0.88, and
// experience 0 lowers it to 0.72. The least result of 0.5 cannot be mistaken for no order.
void RaceHorse::OrderJump(float quality) {
  if (orders.jumpQuality != 0 || !std::isfinite(quality)) return;
  if (IsPlayerControlled()) quality *= 1.0f + 0.2f * (jockey.experience * 0.01f - 0.5f);
  orders.jumpQuality = std::clamp(quality, 0.5f, 1.0f);
}

// Each corner weighs 3 less the squared distance to it. The middle, (1, 1), gives 2 for each
// corner, so a third each.
void RaceHorse::SetInfluence(float x, float y) {
  const auto weightOfCorner = [&](float cornerX, float cornerY) {
    return std::max(0.0f, 3.0f - std::pow(x - 1.0f - cornerX, 2.0f) - std::pow(1.0f - y - cornerY, 2.0f));
  };
  const float recovery = weightOfCorner(0.866f, -0.5f);
  const float balance = weightOfCorner(0, 1.0f);
  const float shelter = weightOfCorner(-0.866f, -0.5f);
  // A point far outside the triangle, or not a point at all, weighs nothing.
  const float sum = recovery + balance + shelter;
  if (sum > 0) orders.influence = {recovery / sum, balance / sum, shelter / sum};
}

void RaceHorse::SetController(int player) {
  entry.player = player;
  if (player != 0) entry.wasPlayerControlled = true;
}

void RaceHorse::SetStarted() {
  if (world_.State() == RaceState::Running) started_ = true;
}

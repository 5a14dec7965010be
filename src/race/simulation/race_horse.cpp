/*
 * Moves one runner a step at a time, as a balance of forces along the track and a drift across it.
 * Orders become a throttle, the throttle a force, and the force spends energy and changes speed;
 * whip boost, sideways movement and bends then turn that speed into progress along the spline.
 * StepRunning fixes this sequence, because each stage reads what earlier ones left in the motion,
 * orders and abilities records. A horse shown from received states goes through SetNetState,
 * AdvanceByNetSpeeds and CheckJumpAhead instead.
 */
#include "race/simulation/race_horse.h"

#include <algorithm>
#include <cmath>

#include "race/simulation/race_results.h"
#include "race/simulation/race_world.h"

namespace {

constexpr float kForceLimit = 500000.0f;
// Stands in for the speed of a horse at rest, where power is divided by speed.
constexpr float kLeastSpeed = 0.05f;
constexpr float kJumpDuration = 1.0f;
// A shown horse takes off this far before the obstacle, so that its clip carries it over.
constexpr float kShownJumpLead = 2.0f;
// Computer horses are held to the pace once they have run this far.
constexpr float kPaceRuleDistance = 100.0f;

float TopSpeed(bool isTrot, bool isPlayer) {
  if (isTrot) return isPlayer ? 16.1f : 16.6f;
  return isPlayer ? 19.0f : 19.5f;
}

}  // namespace

RaceHorse::RaceHorse(RaceWorld& world)
    : jockey(*this, world), world_(world), track_(world.Track()), rules_(world.Rules()) {}

// The square keeps its sign, so a tailwind gives a negative force that helps the horse: 4 m/s from
// straight behind at full exposure gives -8.
float RaceHorse::WindEffect() const {
  const float headwind = -track_.Wind().Dot(motion.tangent);
  return 0.5f * headwind * std::abs(headwind) * standing.windExposure;
}

// The gain at low speed fades to nothing at 18 m/s and becomes a loss beyond it. With an
// acceleration of 100, a horse at rest has three times its peak power.
float RaceHorse::AvailablePower() const {
  const float lowSpeedGain = (1.0f - motion.speed * 0.0555555559f) * (0.5f + 0.015f * abilities.acceleration);
  return (lowSpeedGain + 1.0f) * abilities.PeakPower();
}

float RaceHorse::RequiredForce(float speed, float acceleration) const {
  return std::max(0.0f, WindEffect() + EffortCost(speed) + AirResistance(speed) + acceleration * abilities.mass);
}

// Energy divided by metres is a force, so this spreads what may be spent evenly over the way left.
// Once the reserve itself has been eaten into, all remaining energy is spread instead.
float RaceHorse::SustainableForce(float reserveFraction) const {
  const float remaining = GetRemainingDistance();
  if (remaining <= 0) return 0;
  const float spare = abilities.energy - reserveFraction * abilities.startingEnergy;
  return std::max(0.0f, GetPerformanceFactor() * (spare > 0 ? spare : abilities.energy) / remaining);
}

// The throttle is the share of the full force at the present speed, so the same force needs more
// throttle as the horse gets faster. A force out of reach gives full throttle.
void RaceHorse::SetThrottleForForce(float force) {
  const float fullForce = std::min(AvailablePower() / std::max(motion.speed, kLeastSpeed), kForceLimit);
  abilities.SetThrottle(fullForce > 0 ? std::clamp(force / fullForce, 0.0f, 1.0f) : 0.0f);
}

// A lower gauge means less effort in EffortCost. A player gains half as much from shelter: a raw
// gauge of 0 counts as 0.5 for them, while 1 stays 1 for both.
float RaceHorse::GetStaminaGauge() const {
  const float gauge = std::max(0.0f, standing.slipstream - 0.3f * orders.influence.shelter);
  return IsPlayerControlled() ? (gauge + 1.0f) * 0.5f : gauge;
}

float RaceHorse::GetPerformanceFactor() const {
  float factor = 1.0f - 0.5f * abilities.preferenceBonus -
                 0.00025f * std::abs(track_.GroundHeaviness() - abilities.groundSensitivity) -
                 0.0041666669f * static_cast<float>(std::abs(abilities.preferredPlace - standing.positionClass));
  // Running in front costs extra. With 10 horses there are 2 front runners: rank 0 loses 0.1 and
  // rank 1 loses 0.05.
  const int frontRunners = world_.HorseCount() / 10 + 1;
  if (standing.rank < frontRunners) {
    factor -= 0.1f * static_cast<float>(frontRunners - standing.rank) / static_cast<float>(frontRunners);
  }
  factor -= 0.005f * abilities.handicap;
  if (IsPlayerControlled() && standing.rank == 0) factor -= 0.03f;
  return std::max(factor, 0.1f);
}

// Metres per second. With balance 1, technique 50 and power 40 this is 1.5 + 12 = 13.5, plus the
// level factor.
float RaceHorse::GetTrotSpeedLimit() const {
  if (!rules_.isTrot) return 0;
  return (orders.influence.balance * 0.5f + 1.0f) * abilities.technique * 0.02f + (abilities.power * 0.025f + 11.0f) +
         world_.LevelFactor();
}

float RaceHorse::GetTrotThreshold() const {
  if (!rules_.isTrot) return 0;
  return (orders.influence.balance * 0.5f + 1.0f) * abilities.technique * 0.01f + abilities.acceleration * 0.025f +
         motion.effectiveSpeed;
}

float RaceHorse::GetDistanceRun() const { return motion.distance - track_.StartDistance(); }

float RaceHorse::GetRemainingDistance() const { return track_.Length() - GetDistanceRun(); }

// The rail is on the inside: the right edge, at lateral 0, on a right-handed track, and the left
// edge, at minus the width, otherwise. On a track 20 wide with a half width of 0.5, lateral -3
// leaves 2.5 to a right-hand rail or 16.5 to a left-hand one.
float RaceHorse::GetDistanceToRail() const {
  return (track_.IsRightHanded() ? -motion.lateral : track_.Width() + motion.lateral) - rules_.halfWidth;
}

float RaceHorse::GetDistanceToOuterEdge() const {
  return (track_.IsRightHanded() ? track_.Width() + motion.lateral : -motion.lateral) - rules_.halfWidth;
}

// A horse's edge may touch the rail or the outer edge of the track, and its middle is as far inside.
void RaceHorse::KeepOnTrack() {
  const float lateral = std::clamp(motion.lateral, rules_.halfWidth - track_.Width(), -rules_.halfWidth);
  if (lateral == motion.lateral) return;
  motion.lateral = lateral;
  motion.lateralSpeed = motion.lateralAcceleration = 0;
}

Vector3 RaceHorse::GetMinimapPosition() const {
  const Minimap& minimap = track_.GetMinimap();
  return (worldMatrix.Position() - minimap.centre) * (1.0f / minimap.scale) + Vector3{0.5f, 0, 0.5f};
}

// The tangent belongs to a distance, so it is sampled again whenever a received state sets a new
// one.
void RaceHorse::SetNetState(float distance, float lateral, float trackSpeed, float lateralSpeed) {
  motion.distance = distance;
  motion.lateral = lateral;
  motion.trackSpeed = trackSpeed;
  motion.lateralSpeed = lateralSpeed;
  SampleTangent();
}

void RaceHorse::AdvanceByNetSpeeds(float dt) {
  motion.distance += dt * motion.trackSpeed;
  motion.lateral += dt * motion.lateralSpeed;
}

// Jumps are neither entered nor left here, because TakeOff must also reset the timer and move on
// to the next obstacle.
void RaceHorse::SetRunState(RunState state) {
  if (runState == RunState::Jumping || state == RunState::Jumping) return;
  runState = state;
  if (state == RunState::Running && display_) display_->OnRunning();
}

void RaceHorse::CheckJumpAhead() {
  if (TakeOff(kShownJumpLead) && display_) display_->OnTakeOff();
}

void RaceHorse::Step(float dt) {
  if (world_.State() == RaceState::BeforeStart) {
    StepBeforeStart(dt);
  } else {
    StepRunning(dt);
  }
}

void RaceHorse::StepBeforeStart(float dt) {
  runState = RunState::BeforeStart;
  motion.speed = motion.trackSpeed;
  motion.distance += dt * motion.trackSpeed;
}

// The jockey goes first so that its orders count in this step. A finished horse takes no more part
// in the forces and runs on at its last track speed. TakeOff comes after Move, so it tests the new
// distance.
void RaceHorse::StepRunning(float dt) {
  ContinueJump(dt);
  jockey.Update(dt);
  if (standing.finished) {
    runState = standing.finishPlace == 1 ? RunState::Won : RunState::Finished;
    motion.lateralSpeed = 0;
  } else {
    SampleTangent();
    // The step distance is still that of the previous step, since Move sets it further down.
    whip.Regenerate(motion.stepDistance / track_.Length(), orders.influence.recovery);
    if (rules_.isTrot) TrotGaitCheck();
    if (started_ && !waitingForStart_) {
      ObeySpeedOrder();
      abilities.force = ForceAt(std::max(motion.speed, kLeastSpeed));
      ApplyPaceRules();
      SpendEnergy(dt);
      UpdateSpeed(dt);
      UpdateLateralSpeed(dt);
      UpdateTrackSpeed();
    }
  }
  Move(dt);
  TakeOff(0);
  // Integer division brings either sign to 0: an input of -5 steers as -5, -2 and -1, then stops.
  if (IsPlayerControlled()) orders.lateralInput /= 2;
}

// A horse that met the obstacle without an order to jump lands at a standstill.
void RaceHorse::ContinueJump(float dt) {
  if (runState == RunState::Jumping) {
    jumpTimer_ += dt;
    if (jumpTimer_ <= kJumpDuration) return;
    // The order is used up on landing. Clearing it lets OrderJump accept one for the next
    // obstacle, as it refuses while a quality is set.
    motion.speed *= orders.jumpQuality;
    orders.jumpQuality = 0;
  }
  runState = RunState::Running;
}

// Half of each m/s above the limit goes to the gauge, so 1 m/s over shows 0.5 and anything beyond
// 2 m/s over breaks the gait. The early return on a broken gait keeps the break from being
// recorded twice.
void RaceHorse::TrotGaitCheck() {
  const float excess = std::max(0.0f, motion.effectiveSpeed - GetTrotSpeedLimit()) * 0.5f;
  gait.breakGauge = std::min(excess, 1.0f);
  if (gait.broken || excess <= 1.0f) return;
  gait.broken = true;
  standing.rank = standing.finishPlace = world_.HorseCount();
  RecordGaitBreak(*this);
}

void RaceHorse::ObeySpeedOrder() {
  const float limit = TopSpeed(rules_.isTrot, IsPlayerControlled()) * abilities.SpeedAbility();
  float target = orders.desiredSpeed + orders.acceleration;
  // Only a target that stays at or above zero is capped; a negative one passes through unchanged.
  if (std::min(target, limit) >= 0) target = std::min(target, limit);
  // A speed below zero pulls the horse up to a walk; none at all leaves the throttle as it is.
  if (target == 0 || world_.State() != RaceState::Running || world_.StateTimer() <= 1.0f) return;
  // Aiming past the target closes the gap faster. At 9 m/s with a target of 10 the shortfall of 1
  // becomes 1.5, and the throttle is set for 13 m/s; at 12 m/s it is set for 6.
  float shortfall = target - motion.speed;
  if (shortfall > 0.03f) shortfall += 0.5f;
  SetThrottleForForce(RequiredForce(target + 2.0f * shortfall, 0));
}

// A computer horse is not left to drop out of the race, and one that broke gait is taken to the outside.
void RaceHorse::ApplyPaceRules() {
  const bool isUnderWay = abilities.energy <= 0 || GetDistanceRun() >= kPaceRuleDistance;
  if (isUnderWay && !IsPlayerControlled() && motion.effectiveSpeed < world_.PaceSpeed()) {
    HoldPace(std::max(0.0f, world_.Ranking().Leader().motion.acceleration));
  }
  if (gait.broken) {
    // Steers away from the rail until half a horse's width or less is left to the outer edge, then
    // goes straight.
    orders.lateralInput = track_.Width() - 3.0f * rules_.halfWidth > GetDistanceToRail() ? -1 : 0;
    HoldPace(0);
  }
}

// Runs after ObeySpeedOrder and replaces its throttle. The force is set again too, because
// StepRunning worked it out from the old throttle.
void RaceHorse::HoldPace(float acceleration) {
  orders.ClearSpeed();
  SetThrottleForForce(RequiredForce(world_.PaceSpeed(), acceleration));
  abilities.force = ForceAt(world_.PaceSpeed());
}

float RaceHorse::ForceAt(float speed) const {
  return std::clamp(AvailablePower() * abilities.throttle / speed, 0.0f, kForceLimit);
}

// Must follow the pace rules and precede UpdateSpeed, so that it charges for the force really
// used. Energy stops at exactly 0; from then on a player's horse gets 2.5% of its power, while a
// computer horse is carried by ApplyPaceRules.
void RaceHorse::SpendEnergy(float dt) {
  if (abilities.energy > 0) {
    const float spent = abilities.force * motion.speed * dt / GetPerformanceFactor() * rules_.effortFactor;
    abilities.energy -= std::min(spent, abilities.energy);
  } else if (IsPlayerControlled()) {
    abilities.force = 0.025f * AvailablePower() / std::max(motion.speed, kLeastSpeed);
  }
}

void RaceHorse::UpdateSpeed(float dt) {
  float netForce = abilities.force - EffortCost(motion.speed) - WindEffect() - AirResistance(motion.speed);
  // A horse that is not pushed hard enough to keep its speed pulls up, rather than coasting.
  if (netForce < 0) netForce -= 3.0f * abilities.mass;
  motion.acceleration = netForce / abilities.mass;

  const float gaitTopSpeed = rules_.isTrot ? 15.0f : 20.0f;
  // The whip is told what share of the gait's top speed is lacking: a galloper making 15 m/s gives
  // 0.25. It advances before its boost is read below.
  whip.Advance(dt, std::max(0.0f, gaitTopSpeed - motion.trackSpeed) / gaitTopSpeed);

  motion.speed = std::max(0.0f, motion.speed + dt * motion.acceleration);
  motion.effectiveSpeed = (1.0f + whip.boost) * motion.speed;
}

void RaceHorse::UpdateLateralSpeed(float dt) {
  float& speed = motion.lateralSpeed;
  if (orders.lateralInput != 0) {
    motion.lateralAcceleration = 2.0f * track_.Direction() * static_cast<float>(orders.lateralInput);
  } else {
    // Without input the drift is braked at 3 m/s². Speeds under 0.1 are then set to 0, or the
    // braking would swing back and forth across zero.
    motion.lateralAcceleration = speed == 0 ? 0.0f : -std::copysign(3.0f, speed);
  }
  speed += dt * motion.lateralAcceleration;
  if (orders.lateralInput == 0 && std::abs(speed) < 0.1f) speed = 0;
  // No horse moves sideways faster than it moves forward, so one at rest cannot slide across the
  // track.
  const float limit = std::min(gait.broken ? 2.5f : 1.5f, std::abs(motion.effectiveSpeed));
  speed = std::clamp(speed, -limit, limit);
  // Steered on into the rail or the outer edge, a horse stays where it is, and changes no line.
  const bool isPressing = speed > 0 ? motion.lateral >= -rules_.halfWidth
                                    : speed < 0 && motion.lateral <= rules_.halfWidth - track_.Width();
  if (isPressing) speed = motion.lateralAcceleration = 0;
}

// Changing line costs ground, and so does running wide on a bend.
void RaceHorse::UpdateTrackSpeed() {
  const float lateralCost = rules_.isTrot ? 0.5f : 0.5f * (1.0f - orders.influence.balance);
  const float forwardSpeed = motion.effectiveSpeed - std::abs(lateralCost * motion.lateralSpeed);
  motion.trackSpeed = forwardSpeed * track_.ProgressPerMetre(motion.distance, motion.lateral);
}

void RaceHorse::Move(float dt) {
  motion.previousDistance = motion.distance;
  motion.stepDistance = dt * motion.trackSpeed;
  motion.distance += motion.stepDistance;
  if (const float splineLength = track_.SplineLength(); motion.distance >= splineLength) {
    motion.distance -= splineLength;
    // Both distances wrap together, so their difference remains the step: on a spline of 1000, a
    // move from 998 to 1003 becomes -2 to 3.
    motion.previousDistance -= splineLength;
  }
  motion.lateral += dt * motion.lateralSpeed;
  KeepOnTrack();
}

// Obstacles are met in order, and counting on at take-off means that none is jumped twice. With a
// lead of 2, an obstacle at 500 is jumped once the horse is past 498.
bool RaceHorse::TakeOff(float lead) {
  if (runState == RunState::Jumping || nextObstacle_ >= track_.GetObstacleCount()) return false;
  if (motion.distance <= track_.GetObstacleDistance(nextObstacle_) - lead) return false;
  runState = RunState::Jumping;
  jumpTimer_ = 0;
  ++nextObstacle_;
  return true;
}

void RaceHorse::SampleTangent() { motion.tangent = track_.TangentAt(motion.distance); }

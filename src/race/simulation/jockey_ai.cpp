/*
 * Rides a horse by computer. Each step updates the timers, gets the horse started, assesses its
 * surroundings and acts; only when the decision period has passed are features and scores computed
 * to choose a new action. Between decisions the chosen action works on fresh assessments, but with
 * the tolerated gap of the last decision. An action may also end itself early and turn into
 * following. Orders reach the horse as either a force or a desired speed, with steering and
 * influence settled afterwards.
 */
#include "race/simulation/jockey_ai.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/random.h"
#include "race/simulation/race_world.h"

namespace {

// The share of its energy that a horse keeps back for the sprint.
constexpr float kEnergyReserve = 0.1f;
// A horse this close to the rail is on it.
constexpr float kOnRail = 0.2f;
// Levels of the trot break gauge: a jockey stops pushing at the first, and pulls at the second.
constexpr float kGaitUnsteady = 0.1f;
constexpr float kGaitNearBreaking = 0.5f;

constexpr std::array<float, kPlacementCount> kTrotStartThrottle = {0.25f, 0.15f, 0.14f, 0.13f};
constexpr std::array<float, kPlacementCount> kGallopStartThrottle = {0.6f, 0.5f, 0.49f, 0.48f};

// The distance from the finish at which the sprint begins, and the least number of seconds between
// strokes, before a random addition.
struct SprintHabit {
  float distance;
  float whipInterval;
};
constexpr std::array<SprintHabit, 3> kSprintHabits = {{{500.0f, 6.0f}, {450.0f, 5.0f}, {400.0f, 4.0f}}};

float Draw(float step) { return static_cast<float>(Rand()) * step; }

float OneIf(bool condition) { return condition ? 1.0f : 0.0f; }

// 1 for the horse that is first in every ranking, and near 0 for the last.
float Superiority(int weightedRanks, int horses) {
  // The callers' weights add up to 4, hence the 0.25. With ten horses and ranks counted from 0,
  // the last in every ranking has 36 / 10 * 0.25 = 0.9, so 0.1 is left.
  return 1.0f - static_cast<float>(weightedRanks) / static_cast<float>(horses) * 0.25f;
}

}  // namespace

JockeyAI::JockeyAI(RaceHorse& horse, RaceWorld& world) : horse_(horse), world_(world) {
  // In a trot this is no delay: ReactToStart() adds it to the starting speed.
  reactionDelay_ = world.Rules().isTrot ? RandUnit() : Draw(0.0000036622214f) + 0.08f;
  decisionPeriod_ = 2.0f + RandUnit();
}

// A horse that is outclassed has to start harder to stay with the others.
void JockeyAI::InitStartThrottle() {
  int bestLevel = 1;
  for (const RaceHorse* horse : world_.Horses()) bestLevel = std::max(bestLevel, horse->abilities.levelClass);

  HorseAbilities& abilities = horse_.abilities;
  const bool isTrot = world_.Rules().isTrot;
  const auto& throttles = isTrot ? kTrotStartThrottle : kGallopStartThrottle;
  float throttle = isTrot ? 0.2f : 0.55f;
  // The place is checked before it is used as an index. One outside the table keeps the default
  // throttle and is replaced by eJP_Peloton.
  if (IsIndexOf(abilities.preferredPlace, throttles)) {
    throttle = throttles[abilities.preferredPlace];
  } else {
    abilities.preferredPlace = eJP_Peloton;
  }
  // Each level below the best adds 0.08: a galloper on the default 0.55 and three levels down
  // starts at 0.79.
  abilities.SetThrottle(throttle + static_cast<float>(bestLevel - abilities.levelClass) * 0.08f);
}

void JockeyAI::Update(float dt) {
  decisionTimer_ += dt;
  sinceLastWhip_ += dt;
  if (!horse_.HasStarted() && !ReactToStart()) return;
  if (horse_.IsPlayerControlled()) return;

  if (world_.Track().GetObstacleCount() > 0 && horse_.orders.jumpQuality == 0) {
    horse_.OrderJump(std::clamp(Draw(0.000018311106f) - 0.3f + experience * 0.01f, 0.99999f, 1.0f));
  }
  // Holding the timer at zero puts the first decision a full period after the start zone. Until
  // then the starting throttle stands, and the horse leaves the zone moving in.
  if (horse_.GetDistanceRun() < world_.Rules().startZone) {
    action_ = JA_Rabattre;
    decisionTimer_ = 0;
    return;
  }
  Assess();
  if (decisionTimer_ >= decisionPeriod_) Decide();
  Act();
}

float JockeyAI::PaceFactorA() const {
  const HorseStanding& standing = horse_.standing;
  const int ranks = standing.rankOfRankSum + 2 * standing.energyRank + standing.powerRank;
  // Lies between 1 and 1.1, highest for the best horse; the energy rank counts double.
  return Superiority(ranks, world_.HorseCount()) * 0.1f + 1.0f;
}

float JockeyAI::PaceFactorB() const {
  const HorseStanding& standing = horse_.standing;
  const int ranks = standing.powerRank + 2 * standing.rankOfRankSum + standing.energyRank;
  // Lies between 0.98 and 1, lowest for the best horse; here the rank of the rank sum counts
  // double.
  return 1.0f - Superiority(ranks, world_.HorseCount()) * 0.02f;
}

// Trotters cross the line already moving; gallopers leave the stalls after a delay.
bool JockeyAI::ReactToStart() {
  const bool isPlayer = horse_.IsPlayerControlled();
  if (world_.Rules().isTrot) {
    horse_.motion.effectiveSpeed = (isPlayer ? horse_.orders.start : reactionDelay_) + 9.0f;
    // Takes the boost back out, so that the plain speed times the boost gives the effective speed
    // again.
    horse_.motion.speed = horse_.motion.effectiveSpeed / (1.0f + horse_.whip.boost);
  } else if (decisionTimer_ <= (isPlayer ? 0.5f - 0.5f * horse_.orders.start : reactionDelay_)) {
    return false;
  }
  horse_.SetStarted();
  return true;
}

void JockeyAI::Assess() {
  const RaceRanking& ranking = world_.Ranking();
  const float lineWidth = 2 * world_.Rules().halfWidth;
  seen_.gapToLeader = ranking.Leader().motion.distance - horse_.motion.distance;
  seen_.steadyForce = horse_.SustainableForce(kEnergyReserve);
  seen_.sprintForce = horse_.SustainableForce(0);
  seen_.railSideClearance = ranking.FindNearestHorse(Side::Rail, horse_).gap;
  // The results come back in this order, so the indices below depend on it. The positive offset is
  // the side toward the rail.
  const std::array<float, 3> lines = {lineWidth, -lineWidth, 0};
  std::array<Neighbour, 3> ahead;
  ranking.FindHorsesWithin(Looking::Ahead, horse_, lines, ahead);
  seen_.aheadRight = ahead[0];
  seen_.aheadLeft = ahead[1];
  seen_.ahead = ahead[2];
  seen_.distanceToRail = horse_.GetDistanceToRail();
}

void JockeyAI::Decide() {
  // Subtracting keeps the remainder: at 2.6 seconds with a period of 2.5, the next one starts at
  // 0.1.
  decisionTimer_ -= decisionPeriod_;
  horse_.orders.lateralInput = 0;
  ComputeFeatures();
  ComputeScores();
  action_ = ChooseAction();
}

void JockeyAI::ComputeFeatures() {
  const RaceTrack& track = world_.Track();
  const float radius = track.RadiusAt(horse_.motion.distance);
  JockeyFeatures& f = features_;
  f.effort = horse_.GetStaminaGauge();
  // A wind of 4 along the horse's direction gives 0, still air 0.5, and 4 against it 1. A stronger
  // tailwind goes below 0.
  f.headwind = (track.Wind().Dot(horse_.motion.tangent) - 4.0f) * -0.125f;
  f.performance = (horse_.GetPerformanceFactor() - 1.0f) * 2.0f;
  f.raceLeft = horse_.GetRemainingDistance() / track.Length();
  // Goes from 0 to 1 between 1400 and 3300 for trots, and between 1200 and 3700 for gallops.
  f.raceLength =
      world_.Rules().isTrot ? (track.Length() - 1400.0f) * 0.00052631577f : (track.Length() - 1200.0f) * 0.0004f;

  // Needs raceLength and raceLeft from just above. The gap a horse accepts grows with its rank and
  // shrinks toward the finish: at rank 5, with values of 0.4 and 0.5, it is 3.5 plus a horse's
  // length.
  toleratedGap_ =
      (0.5f * f.raceLength + f.raceLeft) * static_cast<float>(horse_.standing.rank) + 2 * world_.Rules().halfLength;
  if (world_.Type() == RaceType::HarnessTrot) toleratedGap_ *= 1.55f;
  // 0 up to the tolerated gap, and 1 from twice that gap on.
  f.outpaced = std::clamp((seen_.gapToLeader - toleratedGap_) / toleratedGap_, 0.0f, 1.0f);

  ComputeTrafficFeatures();
  // A radius of 0 means a straight, and the sign only tells which way the track bends.
  f.onBend = OneIf(radius != 0 && std::abs(radius) < 200.0f);
  f.forceToSpare = OneIf(horse_.abilities.force < seen_.steadyForce);
  f.inSprint = OneIf(horse_.GetRemainingDistance() < kSprintHabits[CodeOf(plan.sprintStyle)].distance);
  f.toldToLead = OneIf(plan.placement == eJP_Lead);
  f.placedAsTold = OneIf(horse_.standing.positionClass == plan.placement);
}

void JockeyAI::ComputeTrafficFeatures() {
  const RaceRules& rules = world_.Rules();
  const auto isShut = [&](const Neighbour& neighbour) { return neighbour.gap < 2 * rules.halfLength; };
  const bool onRail = seen_.distanceToRail <= kOnRail;

  features_.boxedIn = 0;
  // Only a horse close in front can box this one in; each closed way out on the outer side then
  // adds one half.
  if (isShut(seen_.ahead)) {
    const Neighbour outside = world_.Ranking().FindNearestHorse(Side::Outside, horse_);
    features_.boxedIn = 0.5f * (OneIf(isShut(outside)) + OneIf(isShut(seen_.aheadLeft)));
  }
  // Runs from -1 to 1. With clearance beside the horse but the line ahead on that side shut, the
  // two parts cancel to 0.
  features_.roomToMoveIn =
      OneIf(!onRail && seen_.railSideClearance >= rules.halfWidth) - OneIf(onRail || isShut(seen_.aheadRight));
  features_.onRail = -OneIf(onRail);
}

void JockeyAI::ComputeScores() {
  const JockeyFeatures& f = features_;
  // Being boxed in weighs heavily against pushing on: in the sprint with 0.2 of the race left,
  // JA_Sprinte scores 4.8 when free but only 0.8 when fully boxed in.
  scores_ = {{
      {JA_VaTrain, 0.5f * (f.toldToLead + f.inSprint) - f.headwind - 0.5f * f.onBend - 3.0f * f.boxedIn +
                       4.0f * f.forceToSpare + 0.5f * f.performance},
      {JA_Sprinte, 5.0f * f.inSprint - f.raceLeft - 4.0f * f.boxedIn},
      {JA_Recolle, 0.5f * (f.placedAsTold + f.inSprint) + 5.0f * f.outpaced - f.raceLeft - f.raceLength -
                       4.0f * f.boxedIn + 0.5f * f.forceToSpare + f.performance},
      {JA_Rabattre,
       2.0f * f.onBend + 5.0f * f.onRail + 1.5f * f.roomToMoveIn + 0.1f * f.raceLeft + f.headwind + f.effort},
  }};
}

JockeyAction JockeyAI::ChooseAction() const {
  // Starts as JA_Rien with a score of 0, so an option has to score above zero to be chosen. On a
  // tie the earlier one in the list wins.
  ScoredAction best;
  for (const ScoredAction& option : scores_) {
    if (option.score > best.score) best = option;
  }
  return best.action;
}

void JockeyAI::Act() {
  if (horse_.standing.finished) {
    horse_.SetThrottleForForce(0);
    return;
  }
  switch (action_) {
    case JA_VaTrain: RideWithForce(seen_.steadyForce); break;
    case JA_Sprinte: Sprint(); break;
    case JA_Recolle: CloseGap(); break;
    case JA_Rabattre: MoveIn(); break;
    case JA_Rien: Follow(); break;
  }
  // Comes after the action because it may override its lateral input, and before the influence,
  // which depends on the final input.
  Steer();
  SetInfluenceByAction();
  if (horse_.gait.breakGauge >= kGaitNearBreaking) {
    horse_.orders.ClearSpeed();
    // Takes off a fifth of the throttle at each step while the gauge stays high, so 0.5 becomes
    // 0.4 and then 0.32.
    horse_.abilities.AddThrottle(-0.2f * horse_.abilities.throttle);
  }
}

void JockeyAI::RideWithForce(float force) {
  horse_.orders.ClearSpeed();
  horse_.SetThrottleForForce(force);
}

void JockeyAI::Sprint() {
  RideWithForce(seen_.sprintForce);
  const bool hasRoom = seen_.ahead.gap > 2 * world_.Rules().halfLength + 2.0f;
  // The interval is 0 until the first stroke here, so that one waits only for room and a steady
  // gait with no stroke at work.
  if (!hasRoom || sinceLastWhip_ < whipInterval_ || !MayWhip()) return;
  whipInterval_ = kSprintHabits[CodeOf(plan.sprintStyle)].whipInterval + Draw(0.000091555528f);
  horse_.Whip();
  sinceLastWhip_ = 0;
}

void JockeyAI::CloseGap() {
  if (seen_.gapToLeader < toleratedGap_) {
    action_ = JA_Rien;
    Follow();
    return;
  }
  const HorseMotion& leader = world_.Ranking().Leader().motion;
  // At least 1 here, since smaller gaps returned above. With the leader at 16, a gap of 1.1 times
  // the tolerated one asks for 17.6, and the cap holds it at 18.4.
  const float urgency = std::min(seen_.gapToLeader / toleratedGap_, 1.15f);
  const float target = std::max(world_.PaceSpeed(), std::min(leader.effectiveSpeed * urgency, 60.0f));
  // If the target needs clearly less than the steady force, the horse rides with the steady force
  // instead and closes the gap sooner.
  if (horse_.RequiredForce(target, std::max(0.0f, leader.acceleration)) >= PaceFactorB() * seen_.steadyForce) {
    horse_.SetDesiredSpeed(target);
  } else {
    RideWithForce(seen_.steadyForce);
  }
  if (seen_.ahead.gap >= 2 * world_.Rules().halfLength + 4.0f && MayWhip()) horse_.Whip();
}

void JockeyAI::MoveIn() {
  if (seen_.distanceToRail > kOnRail && seen_.railSideClearance > 0.01f) {
    // A horse that spends too much while near enough to the leader settles to the following speed
    // as it moves in; otherwise its throttle is left alone.
    if (horse_.abilities.force > PaceFactorA() * seen_.steadyForce && seen_.gapToLeader < toleratedGap_) Follow();
    horse_.orders.lateralInput = 1;
  } else {
    horse_.orders.lateralInput = 0;
    // On the rail, or with no clearance left, moving in is over, and the horse follows until the
    // next decision.
    action_ = JA_Rien;
    Follow();
  }
}

void JockeyAI::Follow() {
  const RaceHorse& leader = world_.Ranking().Leader();
  // The leader has nobody to follow, so it sets its own pace by the steady force.
  if (&leader == &horse_) {
    RideWithForce(seen_.steadyForce);
  } else {
    horse_.SetDesiredSpeed(std::max(leader.motion.effectiveSpeed, world_.PaceSpeed()));
  }
}

bool JockeyAI::MayWhip() const { return horse_.gait.breakGauge < kGaitUnsteady && horse_.whip.queuedStrokes == 0; }

// Pulls out to pass a horse that would be reached within three seconds, and does not cut in behind a slow one.
void JockeyAI::Steer() {
  const float speed = horse_.motion.effectiveSpeed;
  int& input = horse_.orders.lateralInput;
  if (const Neighbour& ahead = seen_.ahead; ahead.horse) {
    // When closing at 2 a second, the horse pulls out once the gap is under 6. If it is not
    // faster, the right side is zero or negative and the test fails.
    if (ahead.gap > 0 && ahead.gap < 3.0f * (speed - ahead.horse->motion.effectiveSpeed)) {
      input = -1;
      horse_.abilities.AddThrottle(0.2f * horse_.abilities.throttle);
    }
    return;
  }
  const Neighbour& beside = seen_.aheadRight;
  const bool slowBeside = beside.gap <= world_.Rules().halfLength && beside.horse->motion.effectiveSpeed < 0.9f * speed;
  // With the line ahead clear, an earlier pull outward ends here. Without this the -1 would last
  // until the next decision.
  if (input == -1 || slowBeside) input = 0;
}

void JockeyAI::SetInfluenceByAction() {
  Influence& influence = horse_.orders.influence;
  // Cleared first, so that exactly one influence is set. Balance goes before the others, as an
  // unsteady gait or a sideways move matters more than the stamina gauge.
  influence = {};
  if (horse_.gait.breakGauge >= kGaitUnsteady || horse_.orders.lateralInput != 0) {
    influence.balance = 1.0f;
  } else if (horse_.GetStaminaGauge() >= 0.8f) {
    influence.shelter = 1.0f;
  } else {
    influence.recovery = 1.0f;
  }
}

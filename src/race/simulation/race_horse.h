#pragma once

#include <string>

#include "core/matrix4.h"
#include "race/simulation/horse_abilities.h"
#include "race/simulation/horse_whip.h"
#include "race/simulation/jockey_ai.h"

class RaceTrack;
class RaceWorld;

enum class RunState { BeforeStart, Running, Jumping, Finished, Won };

// Metres and seconds, along the spline and across it.
struct HorseMotion {
  float distance = 0;
  // 0 at the right-hand edge, falling toward the left.
  float lateral = 0;
  float previousDistance = 0;
  float stepDistance = 0;
  // The horse's own speed; that with the whip's boost; and the progress along the spline that comes of it.
  float speed = 0;
  float effectiveSpeed = 0;
  float trackSpeed = 0;
  float lateralSpeed = 0;
  float acceleration = 0;
  float lateralAcceleration = 0;
  Vector3 tangent;
};

// How the rider shares their attention.
struct Influence {
  // Refills the whip reserve faster.
  float recovery = 0;
  // Lets a galloper change line at less cost, and a trotter go faster before it breaks.
  float balance = 0;
  // Eases the horse's effort, as a slipstream does.
  float shelter = 0;
};

struct HorseOrders {
  float start = 0;
  // 0 leaves the throttle as it is.
  float desiredSpeed = 0;
  // Added to the desired speed.
  float acceleration = 0;
  // Positive toward the rail.
  int lateralInput = 0;
  // The share of its speed that the horse keeps over the next obstacle; 0 until a jump is ordered.
  float jumpQuality = 0;
  Influence influence;

  void ClearSpeed() { desiredSpeed = acceleration = 0; }
};

// Who runs: keys of the game database, and the horse's place in its world.
struct HorseEntry {
  int index = 0;
  int key = 0;
  int horse = 0;
  int jockey = 0;
  int gridSlot = 0;
  std::string name;
  // 0 while the computer rides.
  int player = 0;
  bool wasPlayerControlled = false;
};

// How the horse stands against the others. Ranks count from 0, places from 1.
struct HorseStanding {
  int rank = 0;
  Placement positionClass = eJP_Tete;
  // Both are 1 for a horse in the open.
  float windExposure = 1.0f;
  float slipstream = 1.0f;
  bool finished = false;
  int finishPlace = 0;
  float finishTime = kRaceTimeLimit;
  int energyRank = 0;
  int powerRank = 0;
  int accelerationRank = 0;
  int rankOfRankSum = 0;
};

struct TrotGait {
  // The horse breaks when this passes 1, and is then out of the race.
  float breakGauge = 0;
  bool broken = false;
};

// What shows a horse, told when the horse does something else than it is seen doing.
class HorseDisplay {
 public:
  virtual ~HorseDisplay() = default;
  virtual void OnRunning() = 0;
  virtual void OnTakeOff() = 0;
};

// One runner and its jockey. The records are open because the running order, the jockey, the state message and the
// display all work on them.
class RaceHorse {
 public:
  explicit RaceHorse(RaceWorld& world);
  RaceHorse(const RaceHorse&) = delete;
  RaceHorse& operator=(const RaceHorse&) = delete;

  void SetupFromEntry(int entryKey, int index);
  void Step(float dt);

  // Orders. One with a value that is not finite is ignored.
  void Accelerate(int direction, int amount);
  void SetDesiredSpeed(float speed);
  // Positive to the left. A player's input halves at every step, so a larger one steers harder and for longer.
  void InputLateral(int input);
  void GiveStartOrder(float reaction);
  void Whip();
  void OrderJump(float quality);
  // A point of the influence triangle, from (0, 0) at its top left to (2, 2).
  void SetInfluence(float x, float y);
  void SetController(int player);
  void SetStarted();
  void WaitForStart() { waitingForStart_ = true; }
  void ClearWaiting() { waitingForStart_ = false; }

  // Forces.
  static float AirResistance(float speed) { return 0.05f * speed * speed * speed; }
  float EffortCost(float speed) const { return 0.5f * speed * speed * (0.3f + 0.7f * GetStaminaGauge()); }
  float WindEffect() const;
  float AvailablePower() const;
  float RequiredForce(float speed, float acceleration) const;
  // The force that would leave this share of the starting energy at the finish.
  float SustainableForce(float reserveFraction) const;
  void SetThrottleForForce(float force);
  float GetStaminaGauge() const;
  float GetPerformanceFactor() const;
  // Both are 0 in a gallop race.
  float GetTrotSpeedLimit() const;
  float GetTrotThreshold() const;

  float GetDistanceRun() const;
  float GetRemainingDistance() const;
  float GetDistanceToRail() const;
  float GetDistanceToOuterEdge() const;
  // Puts a horse that has gone beyond the rail or the outer edge back at it; there it goes no further across.
  void KeepOnTrack();
  // x and z run from 0 to 1 over the minimap.
  Vector3 GetMinimapPosition() const;
  int NextObstacle() const { return nextObstacle_; }
  bool IsPlayerControlled() const { return entry.player != 0; }
  bool HasStarted() const { return started_; }
  bool IsWaitingForStart() const { return waitingForStart_; }
  RaceWorld& World() const { return world_; }

  // For a horse that is moved by received states, not simulated.
  void SetNetState(float distance, float lateral, float trackSpeed, float lateralSpeed);
  void AdvanceByNetSpeeds(float dt);
  // Ignored in a jump: the display ends that, by putting runState back when its clip has played.
  void SetRunState(RunState state);
  void CheckJumpAhead();
  void SetModel(HorseDisplay* display) { display_ = display; }

  HorseMotion motion;
  HorseStanding standing;
  HorseAbilities abilities;
  HorseOrders orders;
  HorseWhip whip;
  TrotGait gait;
  RunState runState = RunState::BeforeStart;
  HorseEntry entry;
  JockeyAI jockey;
  // The gauge as the host reckons it, on a machine that only shows the race.
  float shownStaminaGauge = 0;
  // Stays the identity unless a display places the horse.
  Matrix4 worldMatrix;

 private:
  void ReadEntry();
  void ReadAbilities();
  void FillEnergy();

  void StepBeforeStart(float dt);
  void StepRunning(float dt);
  void ContinueJump(float dt);
  void TrotGaitCheck();
  void ObeySpeedOrder();
  void ApplyPaceRules();
  void HoldPace(float acceleration);
  float ForceAt(float speed) const;
  void SpendEnergy(float dt);
  void UpdateSpeed(float dt);
  void UpdateLateralSpeed(float dt);
  void UpdateTrackSpeed();
  void Move(float dt);
  // Enters a jump when the next obstacle is less than `lead` metres away.
  bool TakeOff(float lead);
  void SampleTangent();

  RaceWorld& world_;
  const RaceTrack& track_;
  const RaceRules& rules_;
  HorseDisplay* display_ = nullptr;
  bool started_ = false;
  bool waitingForStart_ = false;
  int nextObstacle_ = 0;
  float jumpTimer_ = 0;
};

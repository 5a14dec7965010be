#include <gmock/gmock.h>

#include <cmath>

#include "script/natives/standard_natives.h"
#include "tests/race/race_helpers.h"
#include "tests/support/script_fixture.h"

namespace {

// The race screen's orders, as the host carries them out, for a rider on the first horse.
constexpr char kOrders[] = R"(
include "scripts/natives/standard.znd"
include "scripts/natives/network.znd"
include "scripts/natives/race.znd"
include "scripts/natives/stable.znd"
include "scripts/lib/math.znd"
typedef func void Action(i32x);
include "scripts/race/seat.znd"
// As the race's entries have it.
var i32x kMaxRunners = 20;
include "scripts/race/orders.znd"
export func void Seat(i32x player) { seatPlayer = player; }
export func void Steer(f32x x) { Orders_Apply(seatPlayer, kOrderSteer, x, 0); }
export func void Frame(f32x raceSeconds) { Orders_KeepSteering(raceSeconds); }
)";

// Metres that a horse moves across in that many frames of so many steps, steered one way from the start.
float MovedAcross(float steering, int frames, int stepsInFrame) {
  TestRace race;
  const int player = race.AddPlayer("rider", 1);
  WorldServer& world = race.Host();
  RunUntil(world, RaceState::Running);
  RunFor(world, 1.1f);
  RaceHorse& horse = world.Horse(0);
  EXPECT_TRUE(horse.IsPlayerControlled());

  ScriptFixture orders(kOrders);
  const VM_CStdNatives standard(orders.Parser());
  orders.Natives().Bind("GetChevalIndexFromPlayer", [&world](int key) { return world.FindHorseOfPlayer(key); });
  orders.Natives().Bind("InputLateral", [&world](int index, int input) { world.Horse(index).InputLateral(input); });
  orders.Call("Seat", player);
  const float from = horse.motion.lateral;
  orders.Call("Steer", steering);
  for (int frame = 0; frame < frames; ++frame) {
    orders.Call("Frame", static_cast<float>(stepsInFrame) * kStep);
    for (int step = 0; step < stepsInFrame; ++step) world.Step(kStep);
  }
  return std::abs(horse.motion.lateral - from);
}

// A steering order lasts four of the race's steps, more than a frame holds at the game's own speed. At x8 a frame
// holds 8 to 24, so a horse that has to go round another is kept on steering for a frame's steps, and moves across as
// far in the same time of the race; a rider's key still acts in the first four steps of each frame.
TEST(Steering, KeptOnThroughALongFrameMovesTheHorseAsAtTheGamesOwnSpeed) {
  constexpr int kSteps = 36;
  const float atOwnSpeed = MovedAcross(2, kSteps, 1);
  EXPECT_GT(atOwnSpeed, 0.9f);
  EXPECT_FLOAT_EQ(MovedAcross(1, kSteps, 1), atOwnSpeed);
  EXPECT_FLOAT_EQ(MovedAcross(-2, kSteps, 1), atOwnSpeed);
  for (const int stepsInFrame : {12, 18}) {
    SCOPED_TRACE(stepsInFrame);
    EXPECT_NEAR(MovedAcross(2, kSteps / stepsInFrame, stepsInFrame), atOwnSpeed, 0.1f * atOwnSpeed);
    EXPECT_LT(MovedAcross(1, kSteps / stepsInFrame, stepsInFrame), 0.5f * atOwnSpeed);
  }
}

}  // namespace

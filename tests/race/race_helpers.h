#pragma once

#include <gtest/gtest.h>

#include "race/replication/horse_state_smoother.h"
#include "tests/support/log_capture.h"
#include "tests/support/race_fixture.h"

constexpr float kStep = 0.02f;

// Keeps the races' log lines out of the test output.
class RaceTest : public testing::Test {
 protected:
  LogCapture log_;
};

// A player's world, without the picture.
class WatchingWorld final : public RaceWorld, public RaceClient {
 public:
  explicit WatchingWorld(TestRace& race) : WatchingWorld(race.setup, race) {}
  WatchingWorld(RaceSetup& setup, RaceGame& game) : RaceWorld(setup, game, "Watching") {
    state_.DeclareFields();
    state_.AttachHorses(Horses());
    for (int i = 0; i < HorseCount(); ++i) shown.push_back(owned_.emplace_back(block_.Create<RaceHorse>(*this)).get());
  }

  RaceNetState& NetState() override { return state_; }
  void Step(float dt) override {
    if (!state_.IsFirstPending()) smoother.Play(state_, dt, Horses(), shown);
  }

  std::vector<RaceHorse*> shown;
  HorseStateSmoother smoother;

 private:
  RaceNetState state_;
  std::vector<BlockPtr<RaceHorse>> owned_;
};

// Steps until the condition holds, and fails the test when the race runs out of time first.
template <typename Condition>
void StepUntil(RaceWorld& world, Condition condition) {
  while (!condition()) {
    ASSERT_LT(world.RaceTime(), kRaceTimeLimit);
    world.Step(kStep);
  }
}

inline void RunUntil(RaceWorld& world, RaceState state) {
  StepUntil(world, [&] { return world.State() == state; });
}

inline void RunFor(RaceWorld& world, float seconds) { world.RaceWorld::Advance(kStep, RoundToInt(seconds / kStep)); }

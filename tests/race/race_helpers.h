#pragma once

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"
#include "tests/support/race_fixture.h"

constexpr float kStep = 0.02f;

// Keeps the races' log lines out of the test output.
class RaceTest : public testing::Test {
 protected:
  LogCapture log_;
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

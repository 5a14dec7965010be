#pragma once

#include "graphics/viewport.h"
#include "platform/clock.h"
#include "race/view/world_client.h"
#include "tests/support/race_fixture.h"

// A race that is hosted and shown on one machine, frame by frame, on a clock of its own. Every horse has its own coat
// and silks, and the video options are those that a software driver is given.
class WatchedRace {
 public:
  static constexpr int kStepMilliseconds = 20;

  WatchedRace(GraphicsMultiAPI& driver, const RaceTerms& terms, const Viewport& screen = {});

  // Builds both worlds anew, from the database and the set-up as they are now.
  WorldClient& Start(SoundMultiAPI* sound = nullptr);
  void Stop();

  // A frame without its drawing. The host keeps to whole steps.
  void Step(int milliseconds = kStepMilliseconds);
  void RunUntil(const std::function<bool()>& reached);
  void RunFor(float seconds);
  void Draw();

  TestRace game;
  std::unique_ptr<WorldClient> view;
  // What was sent while it loaded: each message's name, and its progress if it has one.
  std::vector<std::string> loadingMessages;

 private:
  GraphicsMultiAPI& driver_;
  Viewport screen_;
  platform::ManualClock clock_{1000};
  int millisecondsNotStepped_ = 0;
};

#pragma once

#include "app/race_view_natives.h"

class GameApp;
class NativeBinder;
class VM_CParser;

// The natives through which scripts reach the application: quitting, the shown race, the stable's week and its
// auctions.
class GameNatives {
 public:
  GameNatives(VM_CParser& scripts, GameApp& app);
  GameNatives(const GameNatives&) = delete;
  GameNatives& operator=(const GameNatives&) = delete;

 private:
  void BindApplicationNatives(const NativeBinder& natives);
  void BindRaceControlNatives(const NativeBinder& natives);
  void BindStableNatives(const NativeBinder& natives);
  void BindAuctionNatives(const NativeBinder& natives);

  GameApp& app_;
  RaceViewNatives raceView_;
  int screenshotCount_ = 0;
};

#pragma once

enum class GameState { None, Race, Menu, Quit };

// Holds back changes of state until the main loop asks, so that none happens in the middle of a frame. Only the last
// request counts, so that is all it keeps.
class GameStateQueue {
 public:
  void PostRace() { pending_ = GameState::Race; }
  void PostMenu() { pending_ = GameState::Menu; }
  void PostQuit() { pending_ = GameState::Quit; }

  bool IsChangePending() const { return pending_ != state_; }
  void Apply() {
    if (state_ != GameState::Quit) state_ = pending_;
  }
  GameState GetState() {
    Apply();
    return state_;
  }

 private:
  GameState state_ = GameState::None;
  GameState pending_ = GameState::Menu;
};

#pragma once

#include <span>

#include "actors/actor_interpolator.h"

class RaceHorse;
class RaceNetState;
struct HorseMotion;

// Turns the states that arrive now and then into motion at every frame. Each runner is two horses here: the received
// one, which the state message is read into, and the shown one, which follows it. The received one runs on at its
// speeds until the next state, even across the rail; the shown one stops at it, as the host's horse does.
class HorseStateSmoother final : public ActorInterpolator {
 public:
  // One frame for the whole field, once a first state has arrived.
  void Play(RaceNetState& state, float dt, std::span<RaceHorse* const> received, std::span<RaceHorse* const> shown);

  // Puts the shown horse where the received one is, for as long as there has been only one state.
  void Extrapolate(RaceHorse& received, RaceHorse& shown);
  // Closes the gap over the time between two states, and never moves a horse backward.
  void Interpolate(RaceHorse& received, RaceHorse& shown);
  // Closes the gap through the shown horse's acceleration instead.
  void Blend(RaceHorse& received, RaceHorse& shown);

 private:
  static void CopyOrders(const RaceHorse& received, RaceHorse& shown);
  static void FitToSpline(RaceHorse& shown);
  void Converge(HorseMotion& received, HorseMotion& shown, float dt) const;
};

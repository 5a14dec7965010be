#pragma once

#include <algorithm>

#include "race/simulation/race_rules.h"

// What a horse brings to a race, and how much of it is being used. Energy is force times distance.
struct HorseAbilities {
  float mass = 580.0f;
  float groundSensitivity = 50.0f;
  float power = 100.0f;
  float endurance = 100.0f;
  float acceleration = 10.0f;
  float form = 0;
  float temperament = 0;
  float technique = 0;
  int levelClass = 0;
  Placement preferredPlace = eJP_Tete;
  float preferenceBonus = 0;
  // As a load; a handicap trot gives its handicaps as distance instead.
  float handicap = 0;

  float throttle = 0;
  float force = 0;
  float energy = 0;
  float startingEnergy = 0;

  void Reset() { *this = {}; }
  void SetThrottle(float value) { throttle = value; }
  void AddThrottle(float delta) { throttle = std::clamp(throttle + delta, 0.0f, 1.0f); }

  float PeakPower() const { return power * 200.0f + 1000.0f; }
  float SpeedAbility() const { return 1.0f + power * 0.00066666666f; }
};

#pragma once

#include "schema/game_codes.h"

// Seconds. A race still running by then is given up, and this is the time of a horse that has none.
constexpr float kRaceTimeLimit = 1200.0f;

// What differs from one type of race to another.
struct RaceRules {
  bool isTrot = false;
  // The box a horse takes up on the track, its sulky included.
  float halfLength = 1.2f;
  float halfWidth = 0.35f;
  float energyPerMetre = 0;
  int baseEnergy = 0;
  // Multiplies the energy that a horse spends.
  float effortFactor = 1.0f;
  // Computer jockeys leave their horse alone for this many metres after the start.
  float startZone = 35.0f;
};

constexpr RaceRules RulesOf(RaceType type) {
  switch (type) {
    case RaceType::Obstacles: return {.energyPerMetre = 166.66667f, .baseEnergy = 540000, .effortFactor = 1.27f};
    case RaceType::MountedTrot:
      return {.isTrot = true, .energyPerMetre = 158.82353f, .baseEnergy = 168000, .effortFactor = 1.25f};
    case RaceType::HarnessTrot:
      return {.isTrot = true,
              .halfLength = 1.6f,
              .halfWidth = 0.88f,
              .energyPerMetre = 176.47058f,
              .baseEnergy = 210000,
              .startZone = 70.0f};
    default: return {.energyPerMetre = 173.07692f, .baseEnergy = 550000};
  }
}

// Where in the field a horse is, likes to be, or is told to be: leading, in the head group, in the pack, at the back.
enum Placement : int { eJP_Lead, eJP_Tete, eJP_Peloton, eJP_Arriere, kPlacementCount };

#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/memory_block.h"
#include "race/simulation/race_horse.h"
#include "race/simulation/race_ranking.h"
#include "race/simulation/race_track.h"

class RaceGame;
struct RaceSetup;

enum class RaceState { BeforeStart, Running, Finished };

// The game's current race: its track, its horses and their running order. The host's world simulates it; a player's
// world shows what the host sends.
class RaceWorld {
 public:
  virtual ~RaceWorld() = default;

  virtual void SetHorseState(int index, float distance, float lateral, float trackSpeed, float lateralSpeed);
  virtual void Advance(float dt, int steps);
  virtual void Step(float dt);

  // Reads the entries, so it comes before any step.
  void PlaceHorsesAtStart();
  void RankByEnergy();

  int HorseCount() const { return static_cast<int>(horses_.size()); }
  // In the order of the grid.
  std::span<RaceHorse* const> Horses() const { return horses_; }
  RaceHorse& Horse(int index) const { return *horses_[index]; }
  // For a number that comes from outside: null when there is no such horse.
  RaceHorse* FindHorse(int index) const;
  // -1 when the player rides none.
  int FindHorseOfPlayer(int player) const;

  RaceState State() const { return state_; }
  // A race without a track or without runners is over before it starts, and has no result.
  bool HasFailed() const { return !track_.IsLoaded() || horses_.empty(); }
  // Seconds since the world was built, and since its state last changed.
  float RaceTime() const { return raceTime_; }
  float StateTimer() const { return stateTimer_; }
  // The speed below which a computer horse is pulled up to the pack.
  float PaceSpeed() const { return paceSpeed_; }

  // The key of the race in Planning_Annee.
  int RaceKey() const { return raceKey_; }
  RaceType Type() const { return type_; }
  const RaceRules& Rules() const { return rules_; }
  float LevelFactor() const { return levelFactor_; }
  // The part of a horse's energy that it is given for the length of the race.
  int DistanceEnergy() const;

  const RaceTrack& Track() const { return track_; }
  RaceRanking& Ranking() { return ranking_; }
  const RaceRanking& Ranking() const { return ranking_; }
  RaceSetup& Setup() const { return setup_; }
  RaceGame& Game() const { return game_; }

 protected:
  RaceWorld(RaceSetup& setup, RaceGame& game, std::string_view blockName);

  // One key for each horse; 0 where the race has fewer entries than runners.
  std::vector<int> EntriesInGridOrder() const;

  Mem_CBlock block_;
  float raceTime_ = 0;
  float stateTimer_ = 0;

 private:
  bool IsTimeToStart() const;
  void Enter(RaceState state);

  RaceSetup& setup_;
  RaceGame& game_;
  int raceKey_;
  RaceType type_;
  RaceRules rules_;
  float levelFactor_;
  RaceTrack track_;
  RaceState state_ = RaceState::BeforeStart;
  float paceSpeed_ = 0;
  std::vector<BlockPtr<RaceHorse>> ownedHorses_;
  std::vector<RaceHorse*> horses_;
  std::vector<RaceHorse*> byEnergy_;
  RaceRanking ranking_;
};

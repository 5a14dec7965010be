#pragma once

#include <string>
#include <vector>

// The cups whose races are played, their number of races, and the race type that is driven in harness.
constexpr int kCrownCup = 5;
constexpr int kNationsCup = 6;
constexpr int kCupRaces = 5;
constexpr int kHarness = 4;
// The race screen moves the race on by steps of this length, as many in a frame as its time and the speed make.
constexpr int kRaceStepMs = 20;

// One cup race through the race screen: what was asked, then what became of the player's horse.
struct RideInGame {
  int cup = 0;
  int number = 0;
  int horse = 0;
  int ride = 0;
  int speed = 1;
  bool ridden = true;

  // Of Planning_Annee.eTypeCrs; known once the card is open.
  int type = 0;
  int place = 0;
  int runners = 0;
  // Metres behind the leader when the race is 20 s old.
  int gapAt20s = 0;
  // The speed that the race screen showed then, to make sure that the keys were taken.
  int shownSpeed = 0;
  // Percent of its energy at the post, or -1.
  int energyLeft = -1;
  int frames = 0;
  int longestFrameMs = 0;
  int raceSeconds = 0;
  double wallSeconds = 0;
  // Empty when the race was played to its result.
  std::string failure;

  // The field is the cup's draw for this seed, the same ridden and watched and at every speed.
  int Seed() const { return cup * 10000 + horse * 100 + ride; }
  // The same for a ridden race and its watched pair.
  std::string PairKey() const;
  std::string Key() const { return PairKey() + (ridden ? " untouched" : " watched"); }
  // A line of races.txt.
  std::string Line() const;
};

std::vector<RideInGame> ReadRaces(const std::string& file);

// In Google Benchmark's format, with one benchmark, RideInGame, whose counters are the figures.
std::string BenchmarkJson(const std::vector<RideInGame>& races, double seconds);
// A table for a person: the figures by kind and speed, and the races that failed.
std::string Summary(const std::vector<RideInGame>& races);

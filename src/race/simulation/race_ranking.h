#pragma once

#include <array>
#include <limits>
#include <span>
#include <vector>

#include "race/simulation/race_rules.h"

class RaceHorse;
class RaceWorld;

// Another horse and the free metres up to it.
struct Neighbour {
  const RaceHorse* horse = nullptr;
  float gap = std::numeric_limits<float>::max();
};

enum class Side { Rail, Outside };
enum class Looking { Ahead, Behind };

// Keeps the horses in running order, and with that settles their contacts, their shelter and their arrivals.
class RaceRanking {
 public:
  explicit RaceRanking(RaceWorld& world) : world_(world) {}

  // A world that shows a race fills this with the horses it shows.
  void Fill(std::span<RaceHorse* const> horses);
  void Update(float dt);
  void SortByDistance();
  // Gives ranks from 1, as a player counts them.
  void NumberInOrder();

  std::span<RaceHorse* const> Order() const { return order_; }
  RaceHorse& Leader() const { return *order_.front(); }
  // Every horse has arrived or broken gait.
  bool IsRaceOver() const { return raceOver_; }
  // Off for a trial run, which fills in the entries' times and places but leaves no trace on horses or records.
  void SetRecordsResults(bool records) { recordsResults_ = records; }

  // The nearest horse alongside; when there is none, the gap is the room up to that edge of the track.
  Neighbour FindNearestHorse(Side side, const RaceHorse& horse) const;
  // The nearest horse in the line that lies `lateralOffset` metres to the right of this horse's.
  Neighbour FindHorseWithin(Looking looking, const RaceHorse& horse, float lateralOffset) const;
  // The same for several lines at once, in one pass over the field: a jockey looks ahead on three.
  void FindHorsesWithin(Looking looking, const RaceHorse& horse, std::span<const float> lateralOffsets,
                        std::span<Neighbour> nearest) const;

 private:
  void SortByLateral();
  void ResolveContactsFromBehind();
  void ResolveContactsAlongside();
  void FollowProgress(RaceHorse& horse, int position);
  void Arrive(RaceHorse& horse, int position);
  Placement PositionClass(int rank) const;
  void MeasureWindExposure();
  void MeasureSlipstream(RaceHorse& horse) const;

  RaceWorld& world_;
  std::vector<RaceHorse*> order_;
  // From the rail outward.
  std::vector<RaceHorse*> byLateral_;
  // Where each horse is in order_, by its index.
  std::array<int, kMaxRunners> positions_ = {};
  int headGroupSize_ = 0;
  int arrivals_ = 0;
  bool raceOver_ = false;
  bool recordsResults_ = true;
};

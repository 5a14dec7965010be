#pragma once

class RaceWorld;

struct GridPosition {
  float distance = 0;
  float lateral = 0;
  float speed = 0;
};

// Gives out the places of the start, to the horses in the order of their slots.
class StartGrid {
 public:
  explicit StartGrid(const RaceWorld& world) : world_(world) {}

  // Slots count from 1 at the rail. The handicap is in metres, and counts only in harness.
  GridPosition Place(int slot, int handicap);

 private:
  GridPosition BehindCar(int slot, int handicap) const;

  const RaceWorld& world_;
  // The horses with a handicap form rows of their own, from this slot on.
  int firstHandicappedSlot_ = 0;
};

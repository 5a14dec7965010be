/*
 * Turns a slot and a handicap into a distance, a lateral position and a speed. Places are worked
 * out for a rail on the right and mirrored at the end for the other hand.
 */
#include "race/simulation/start_grid.h"

#include <algorithm>

#include "race/simulation/race_world.h"

namespace {

// Between the rail and the first slot.
constexpr float kGridOffset = 1.0f;
constexpr float kRunUp = 90.0f;
constexpr float kRunUpSpeed = 9.0f;
constexpr int kRowLength = 10;

}  // namespace

GridPosition StartGrid::Place(int slot, int handicap) {
  const RaceTrack& track = world_.Track();
  GridPosition position;
  if (!world_.Rules().isTrot) {
    position = {track.StartDistance(), 1.0f - static_cast<float>(slot) - kGridOffset - 0.5f, 0};
  } else if (world_.Type() != RaceType::HarnessTrot || handicap == 0) {
    position = BehindCar(slot, 0);
  } else {
    if (firstHandicappedSlot_ == 0) firstHandicappedSlot_ = slot;
    // With slot 8 the first handicapped one, slot 10 becomes 3. Calls out of slot order could give
    // numbers below 1.
    position = BehindCar(slot - firstHandicappedSlot_ + 1, handicap);
  }
  // On a track 20 m wide, -1.88 becomes -18.12, as far from the left rail.
  if (!track.IsRightHanded()) position.lateral = -position.lateral - track.Width();
  position.distance = std::max(position.distance, 1.0f);
  return position;
}

GridPosition StartGrid::BehindCar(int slot, int handicap) const {
  const RaceRules& rules = world_.Rules();
  const int row = slot / (kRowLength + 1);
  const int column = (slot - 1) % kRowLength;
  const float behindFirstRow = (2 * rules.halfLength + 1.0f) * static_cast<float>(row) + static_cast<float>(handicap);
  // In harness, slots 1 and 2 lie at -1.88 and -3.84.
  return {world_.Track().StartDistance() - kRunUp - behindFirstRow,
          -(2 * rules.halfWidth + 0.2f) * static_cast<float>(column) - kGridOffset - rules.halfWidth, kRunUpSpeed};
}

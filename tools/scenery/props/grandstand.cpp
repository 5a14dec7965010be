/*
 * Builds the stand, its crowd and a clock tower. Steps, lounge and canopies take their places from
 * the same rise and tread, so Spectators can put its cards on the steps that Structure makes
 * without sharing more than StepTop and the fields. The crowd is a separate shape because it shows
 * the crowd's picture. Draws from the caller's dice go step by step and card by card, so the order
 * of the loops is part of the result.
 */
#include "tools/scenery/props/grandstand.h"

#include "tools/scenery/colors.h"
#include "tools/scenery/pictures/pictures.h"
#include "tools/scenery/solids.h"

namespace {

constexpr float kPlinth = 1.6f;
constexpr float kRise = 0.95f;
constexpr float kTread = 1.6f;
constexpr float kLoungeHeight = 3.6f;
constexpr float kLoungeDepth = 6;
constexpr int kPeopleOnCard = 4;
constexpr float kCardWidth = 2.5f;
constexpr float kCardHeight = 2;

// Steps count from 0: step 0 is 1.6 high and step 3 is 1.6 + 3 * 0.95 = 4.45. Asked for `steps`
// itself, one past the last, it gives the floor of the lounge.
float StepTop(int step) { return kPlinth + step * kRise; }

// A peaked sail over one bay, with a scalloped edge.
Shape Canopy(float eaves, float depth, uint32_t accent) {
  constexpr int kScallops = 5;
  constexpr float kHalf = Grandstand::kBayWidth / 2, kFront = 1;
  const Vector3 peak = {0, eaves + 5, depth * 0.45f};
  const std::array<Vector3, 4> corners = {
      {{-kHalf, eaves, kFront}, {-kHalf, eaves, depth}, {kHalf, eaves, depth}, {kHalf, eaves, kFront}}};
  // The corners are taken backward so that this face looks down, as the underside of the sail.
  Shape canopy = Facet({corners[3], corners[2], corners[1], corners[0]}, kWhite);
  for (size_t i = 0; i < corners.size(); ++i) {
    canopy.Append(Facet({corners[i], corners[(i + 1) % corners.size()], peak}, kWhite));
  }
  for (int i = 0; i < kScallops; ++i) {
    // A bay of 10 gives five scallops of 2, which together cover the front from corner to corner.
    const float width = 2 * kHalf / kScallops, left = -kHalf + i * width;
    canopy.Append(TwoSided(Facet({{left, eaves - 0.9f, kFront},
                                  {left, eaves, kFront},
                                  {left + width, eaves, kFront},
                                  {left + width, eaves - 0.9f, kFront},
                                  {left + width / 2, eaves - 1.5f, kFront}},
                                 accent)));
  }
  // The mast starts 1 below the peak, so that it comes out of the cloth without a gap.
  return canopy.Append(Beam(peak - kUp, peak + kUp * 2.6f, 0.16f, kWhite, 3))
      .Append(TwoSided(Facet({peak + kUp * 1.5f, peak + kUp * 2.6f, peak + Vector3{1.6f, 2, -1.6f}}, accent)));
}

// The building behind the steps, glazed where it looks over them and at its ends.
Shape Lounge(float width, float front, float floor, float eaves, uint32_t accent) {
  const float x = width / 2, back = front + kLoungeDepth;
  Shape lounge = Block({-x, 0, front}, {x, eaves, back}, kCream);
  // The glazing steps down in floats: counting storeys instead would shift it by rounding and change the built stands.
  // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter)
  for (float bottom = floor + 1.4f; bottom > 2; bottom -= kLoungeHeight) {
    // The glass is one block that stands out by 0.1 at the front and the ends and stops 1 short of
    // the back, which stays plain. With 10 steps the floor is at 11.1 and the bands start at 12.5,
    // 8.9 and 5.3; the next, at 1.7, is too near the ground.
    lounge.Append(Block({-x - 0.1f, bottom, front - 0.1f}, {x + 0.1f, bottom + 2, back - 1}, kGlass));
  }
  return lounge.Append(Block({-x - 0.2f, eaves - 0.9f, 1.1f}, {-x + 0.2f, eaves, back + 0.2f}, accent))
      .Append(Block({x - 0.2f, eaves - 0.9f, 1.1f}, {x + 0.2f, eaves, back + 0.2f}, accent));
}

}  // namespace

Shape Grandstand::Structure() const {
  // For 10 steps the depth is 16 and the eaves are at 11.1 + 3.6 + 1.4 = 16.1.
  const float x = Width() / 2, depth = steps * kTread, eaves = StepTop(steps) + kLoungeHeight + 1.4f;
  Shape stand = Lounge(Width(), depth, StepTop(steps), eaves, accent);
  stand.Append(Block({-x, 0, -0.3f}, {x, kPlinth + 0.6f, 0}, accent));
  for (int step = 0; step < steps; ++step) {
    // Every step is solid down to the ground, so the ends of the stand are closed without a wall
    // of their own.
    stand.Append(Block({-x, 0, step * kTread}, {x, StepTop(step), (step + 1) * kTread}, 0xFFDDD8CC));
  }
  stand.Append(Paired(Beam({x, kPlinth + 0.6f, 0}, {x, StepTop(steps) + 0.6f, depth}, 0.5f, accent)));
  // The canopy reaches over the lounge as well as the steps.
  const Shape canopy = Canopy(eaves, depth + kLoungeDepth, accent);
  const Shape column = Beam({0, 0, depth * 0.55f}, {0, eaves, depth * 0.55f}, 0.4f, kWhite)
                           .Append(Beam({0, eaves - 4, depth * 0.55f}, {0, eaves, 2}, 0.28f, kWhite));
  // There is one column more than there are bays, hence <= here and the test for the canopy. Three
  // bays put columns at -15, -5, 5 and 15 and canopies at -10, 0 and 10.
  for (int bay = 0; bay <= bays; ++bay) {
    stand.Append(column, Pose({bay * kBayWidth - x, 0, 0}));
    if (bay < bays) stand.Append(canopy, Pose({(bay + 0.5f) * kBayWidth - x, 0, 0}));
  }
  return stand;
}

Shape Grandstand::Spectators(Dice& dice) const {
  const int cards = ToInt(Width() / kCardWidth);
  Shape crowd;
  for (int step = 0; step < steps; ++step) {
    for (int card = 0; card < cards; ++card) {
      // About one card in twelve is left out. A gap uses up one draw, a card those of Onlookers
      // too.
      if (dice.Chance(0.08f)) continue;
      // In a zigzag, or those who come down the straight would see them edge on.
      const Vector3 place = {(card + 0.5f) * kCardWidth - Width() / 2, StepTop(step), (step + 0.5f) * kTread};
      // Turned by 0.65, half a card reaches 1.25 * 0.605 = 0.76 forward and back, which stays
      // within the half tread of 0.8.
      crowd.Append(Onlookers(dice), Pose(place, (card + step) % 2 ? 0.65f : -0.65f));
    }
  }
  return crowd;
}

Shape Onlookers(Dice& dice) {
  // The first person is at most in column 20, so that four fit before the edge of the picture at
  // 24. These are floats for the divisions below, which would drop the fraction in whole numbers.
  const float first = dice.Below(kCrowdColumns - kPeopleOnCard + 1);
  const float row = dice.Below(kCrowdRows);
  return Showing(Panel(-kCardWidth / 2, 0, kCardWidth, kCardHeight, 0, kWhite), first / kCrowdColumns, row / kCrowdRows,
                 static_cast<float>(kPeopleOnCard) / kCrowdColumns, 1.0f / kCrowdRows);
}

Shape ClockTower(uint32_t accent) {
  constexpr float kWidth = 7, kHeight = 27, kFace = -kWidth / 2 - 0.1f;
  const Vector3 centre = {0, kHeight - 3.6f, kFace};
  // The dial is a flat disc, tipped up and moved before the hands are added, so the hands are
  // given in the tower's own axes.
  Shape side = Turned({{0, 0}, {2.5f, 0}}, 14, kNavy).Transform(MatrixAxisRotation(Axis::X, kPi / 2) * Pose(centre));
  for (const Vector3& hand : {Vector3{0, 2.1f, 0}, Vector3{1.3f, -0.6f, 0}})
    side.Append(Beam(centre, centre + hand, 0.3f, kYellow));
  // The top window ends at 3 + 3 * 4.2 + 2.4 = 18, clear of the dial, whose lower edge is at 20.9.
  for (int floor = 0; floor < 4; ++floor) side.Append(Panel(-1.6f, 3 + floor * 4.2f, 3.2f, 2.4f, kFace, kGlass));
  Shape tower = Storey(kWidth, kWidth, 0, kHeight, kCream)
                    .Append(Turned({{0, kHeight}, {6, kHeight}, {2.2f, kHeight + 3}, {0, kHeight + 9}}, 4, accent));
  // Dial and windows go on the front and both sides, none on the back.
  for (int turn = -1; turn <= 1; ++turn) tower.Append(side, Pose({}, turn * kPi / 2));
  return tower;
}

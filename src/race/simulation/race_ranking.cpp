/*
 * Turns the positions left by the horses' steps into a running order and settles what the horses
 * do to each other. Each update sorts the field, pushes overlapping horses apart, sorts again, and
 * then derives ranks, arrivals, wind shelter and slipstream. The neighbour searches rely on the
 * order and on the position table filled by the same sort, so they answer for the last sort and
 * not for later movement. Horses are held by pointer and changed in place.
 */
#include "race/simulation/race_ranking.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "race/simulation/insertion_sort.h"
#include "race/simulation/race_results.h"
#include "race/simulation/race_world.h"

namespace {

// What is left between two horses that have touched.
constexpr float kContactGap = 0.001f;
// A horse that overlapped another by more than this a step ago is alongside it, not running into it.
constexpr float kAlongsideOverlap = 0.02f;

// Arrivals stay ahead, in the order in which they came.
float RankedDistance(const RaceHorse* horse) {
  const HorseStanding& standing = horse->standing;
  return horse->motion.distance + (standing.finished ? static_cast<float>(30 - standing.finishPlace) * 1000.0f : 0.0f);
}

// Sets the follower one contact gap behind the other's tail and takes its speed down to just under
// the other's.
void HoldBehind(RaceHorse& follower, const RaceHorse& ahead, float overlap) {
  HorseMotion& motion = follower.motion;
  motion.distance -= overlap + kContactGap;
  // Moving the previous distance as well keeps the step's length unchanged, and lets the next
  // contact test see the pair as having been clear.
  motion.previousDistance -= overlap + kContactGap;
  motion.effectiveSpeed = std::max(0.0f, std::min(ahead.motion.effectiveSpeed, motion.effectiveSpeed) - 0.001f);
  // The boost is divided out again, so that speed and effective speed still agree.
  motion.speed = motion.effectiveSpeed / (1.0f + follower.whip.boost);
  motion.acceleration = ahead.motion.acceleration;
  follower.SetThrottleForForce(follower.RequiredForce(motion.effectiveSpeed, 0));
  HorseOrders& orders = follower.orders;
  // The correction makes the ordered sum equal the held speed: with 15 desired and 13.999 held it
  // is -1.001. A desired speed of 0 means no order, and must not become one.
  if (orders.desiredSpeed != 0) orders.acceleration = motion.effectiveSpeed - orders.desiredSpeed;
}

}  // namespace

void RaceRanking::Fill(std::span<RaceHorse* const> horses) {
  order_.assign(horses.begin(), horses.end());
  byLateral_ = order_;
  headGroupSize_ = RoundToInt(static_cast<double>(horses.size()) / 3);
}

// Contacts from behind need the running order and contacts alongside the order across the track,
// so each sort comes right before its use. Contacts move horses, hence the second sort by distance
// before ranks and arrivals are read from it.
void RaceRanking::Update(float /*dt*/) {
  SortByDistance();
  ResolveContactsFromBehind();
  SortByLateral();
  ResolveContactsAlongside();
  SortByDistance();
  world_.RankByEnergy();
  MeasureWindExposure();

  raceOver_ = true;
  for (int position = 0; position < std::ssize(order_); ++position) {
    RaceHorse& horse = *order_[position];
    FollowProgress(horse, position);
    horse.standing.positionClass = PositionClass(horse.standing.rank);
    MeasureSlipstream(horse);
    // A horse that broke gait never arrives, so the race does not wait for it.
    if (!horse.standing.finished && !horse.gait.broken) raceOver_ = false;
  }
  if (!raceOver_ || !recordsResults_) return;
  for (RaceHorse* horse : order_) RecordRaceRun(*horse);
}

// The position table must be rewritten with every sort, because the searches use it to find where
// a horse stands in the order.
void RaceRanking::SortByDistance() {
  SortDescending(order_, [](const RaceHorse* horse) { return RankedDistance(horse); });
  for (int position = 0; position < std::ssize(order_); ++position) {
    positions_[order_[position]->entry.index] = position;
  }
}

void RaceRanking::NumberInOrder() {
  int rank = 0;
  for (RaceHorse* horse : order_) horse->standing.rank = ++rank;
}

// Multiplying by the direction puts the horse nearest the rail first on either kind of track.
void RaceRanking::SortByLateral() {
  const float direction = world_.Track().Direction();
  SortDescending(byLateral_, [direction](const RaceHorse* horse) { return direction * horse->motion.lateral; });
}

// Only a horse that has just run into another is held back; one that was already beside it is left
// to ResolveContactsAlongside. With a length of 2.4, horses at 100 and 98 overlap by 0.4, and if
// they were 2.5 apart a step ago the second is pulled back.
void RaceRanking::ResolveContactsFromBehind() {
  const float length = 2 * world_.Rules().halfLength;
  const float width = 2 * world_.Rules().halfWidth;
  for (auto first = order_.begin(); first != order_.end(); ++first) {
    const HorseMotion& ahead = (*first)->motion;
    for (auto second = first + 1; second != order_.end(); ++second) {
      const HorseMotion& behind = (*second)->motion;
      const float overlap = length - (ahead.distance - behind.distance);
      // The order runs by distance, so the horses further down are not looked at once one is
      // clear.
      if (overlap <= 0) break;
      const bool wasClear = length - (ahead.previousDistance - behind.previousDistance) <= kAlongsideOverlap;
      if (wasClear && std::abs(ahead.lateral - behind.lateral) <= width) HoldBehind(**second, **first, overlap);
    }
  }
}

// Parts horses that overlap both lengthwise and sideways by moving one of them to a full width
// plus the contact gap. Both lose their sideways speed, or they would press into each other again
// in the next step.
void RaceRanking::ResolveContactsAlongside() {
  const float length = 2 * world_.Rules().halfLength;
  const float width = 2 * world_.Rules().halfWidth;
  const float direction = world_.Track().Direction();
  const float spacing = direction * (width + kContactGap);
  for (auto first = byLateral_.begin(); first != byLateral_.end(); ++first) {
    HorseMotion& inner = (*first)->motion;
    for (auto second = first + 1; second != byLateral_.end(); ++second) {
      HorseMotion& outer = (*second)->motion;
      if (direction * (inner.lateral - outer.lateral) >= width) break;
      const float apart = std::abs(inner.distance - outer.distance);
      if (apart >= length || apart == 0) continue;
      // The inner horse gives way only when it was the one pressing outward.
      if (direction * inner.lateralAcceleration < 0) {
        inner.lateral = outer.lateral + spacing;
      } else {
        outer.lateral = inner.lateral - spacing;
      }
      inner.lateralSpeed = inner.lateralAcceleration = 0;
      outer.lateralSpeed = outer.lateralAcceleration = 0;
    }
  }
}

// Once finished, a horse keeps its rank, place and time. One with a broken gait that reaches the
// line returns without arriving.
void RaceRanking::FollowProgress(RaceHorse& horse, int position) {
  if (horse.standing.finished) return;
  const RaceTrack& track = world_.Track();
  const HorseMotion& motion = horse.motion;
  // The nose decides.
  if (motion.distance >= track.FinishDistance() - world_.Rules().halfLength) {
    if (!horse.gait.broken) Arrive(horse, position);
    return;
  }
  horse.standing.rank = position;
  const auto checkpoints = track.Checkpoints();
  for (int i = 0; i < std::ssize(checkpoints); ++i) {
    if (motion.previousDistance < checkpoints[i] && checkpoints[i] < motion.distance) RecordCheckpoint(horse, i);
  }
}

// Update calls this from the front of the order backward, so of two horses arriving in one step
// the one further ahead gets the better place, though both get the same time. The standing is
// filled before the arrival is recorded.
void RaceRanking::Arrive(RaceHorse& horse, int position) {
  HorseStanding& standing = horse.standing;
  standing.finished = true;
  standing.finishPlace = ++arrivals_;
  standing.rank = position;
  standing.finishTime = world_.StateTimer();
  RecordArrival(horse);
  if (recordsResults_) RecordBestTimes(horse);
}

// Eight horses make a head group of 3: rank 0 leads, ranks 1 and 2 follow in the head, 3 to 5 form
// the pack and 6 and 7 the back.
Placement RaceRanking::PositionClass(int rank) const {
  if (rank == 0) return eJP_Lead;
  if (rank < headGroupSize_) return eJP_Tete;
  return rank < 2 * headGroupSize_ ? eJP_Peloton : eJP_Arriere;
}

// A horse is sheltered by those close to it on the windward side.
void RaceRanking::MeasureWindExposure() {
  // Horses that nothing displays all stand at the origin, where none is to windward of another.
  const auto isPlaced = [](const RaceHorse* horse) { return horse->worldMatrix.Position() != Vector3{}; };
  if (std::none_of(order_.begin(), order_.end(), isPlaced)) return;

  const Vector3 wind = world_.Track().Wind().Normalized();
  const float reach = 3.5f * world_.Rules().halfLength;
  for (RaceHorse* horse : order_) {
    horse->standing.windExposure = 1.0f;
    for (const RaceHorse* other : order_) {
      const Vector3 offset = horse->worldMatrix.Position() - other->worldMatrix.Position();
      // Closeness is 9 within reach and falls to 0 as the squared distance grows by another 9. A
      // horse straight to windward and within reach thus takes 9 * 0.0555556, or half, off the
      // exposure.
      const float closeness = 9.0f - std::max(0.0f, offset.Dot(offset) - reach * reach);
      const float downwind = offset.Normalized().Dot(wind);
      if (closeness >= 0 && downwind >= 0) horse->standing.windExposure -= closeness * downwind * 0.0555556f;
    }
  }
}

// The lower the value, the better the shelter. With a half length of 1.2, a gap of 0.6 gives 0.25,
// and being half a width off line adds 0.17. A gap of a whole length leaves no benefit.
void RaceRanking::MeasureSlipstream(RaceHorse& horse) const {
  const RaceRules& rules = world_.Rules();
  const Neighbour ahead = FindHorseWithin(Looking::Ahead, horse, 0);
  horse.standing.slipstream = 1.0f;
  if (!ahead.horse) return;
  const float offLine = std::min(std::abs(ahead.horse->motion.lateral - horse.motion.lateral), 2 * rules.halfWidth);
  horse.standing.slipstream = std::min(1.0f, ahead.gap / rules.halfLength * 0.5f + offLine / (rules.halfWidth * 6.0f));
}

// Only horses within a length ahead or behind count as neighbours, and only with clear space
// between, since overlapping ones give a negative gap. With none on that side the horse is null
// and the gap is the room up to the edge.
Neighbour RaceRanking::FindNearestHorse(Side side, const RaceHorse& horse) const {
  const float length = 2 * world_.Rules().halfLength;
  const float width = 2 * world_.Rules().halfWidth;
  // The sign makes sideways differences positive toward the side asked for, whichever way the
  // track turns.
  const float rightward = side == Side::Rail ? world_.Track().Direction() : -world_.Track().Direction();
  const int ownPosition = positions_[horse.entry.index];

  Neighbour nearest;
  for (int position = 0; position < std::ssize(order_); ++position) {
    const RaceHorse& other = *order_[position];
    const float lead = other.motion.distance - horse.motion.distance;
    if (position == ownPosition || (position < ownPosition ? lead : -lead) > length) continue;
    const float gap = rightward * (other.motion.lateral - horse.motion.lateral) - width;
    if (gap >= 0 && gap < nearest.gap) nearest = {&other, gap};
  }
  if (!nearest.horse) nearest.gap = side == Side::Rail ? horse.GetDistanceToRail() : horse.GetDistanceToOuterEdge();
  return nearest;
}

Neighbour RaceRanking::FindHorseWithin(Looking looking, const RaceHorse& horse, float lateralOffset) const {
  Neighbour nearest;
  FindHorsesWithin(looking, horse, {&lateralOffset, 1}, {&nearest, 1});
  return nearest;
}

// Answers for several lines in one pass over the field; each result belongs to the offset of the
// same index, so nearest needs at least as many elements as there are offsets. The gap runs from
// tail to nose, and is 0 for horses that overlap lengthwise.
void RaceRanking::FindHorsesWithin(Looking looking, const RaceHorse& horse, std::span<const float> lateralOffsets,
                                   std::span<Neighbour> nearest) const {
  const float length = 2 * world_.Rules().halfLength;
  const float width = 2 * world_.Rules().halfWidth;
  const bool ahead = looking == Looking::Ahead;
  const int position = positions_[horse.entry.index];

  // Most of the field is too far to the side for any of the lines; a centimetre covers the rounding.
  float reach = 0;
  for (const float offset : lateralOffsets) reach = std::max(reach, std::abs(offset));
  // Offsets of -1, 0 and 2 with a width of 1 give a reach of 3.01; a horse further aside cannot
  // touch any of the lines.
  reach += width + 0.01f;

  std::ranges::fill(nearest, Neighbour());
  for (const RaceHorse* other : ahead ? Order().first(position) : Order().subspan(position + 1)) {
    if (std::abs(other->motion.lateral - horse.motion.lateral) > reach) continue;
    const float lead = other->motion.distance - horse.motion.distance;
    const float gap = std::abs(lead) <= length ? 0.0f : (ahead ? lead : -lead) - length;
    // The running order can disagree with plain distance, as arrivals are ranked first. A horse on
    // the wrong side for this search gives a negative gap and is passed over.
    if (gap < 0) continue;
    for (size_t i = 0; i < lateralOffsets.size(); ++i) {
      const float line = horse.motion.lateral + lateralOffsets[i];
      // On equal gaps the horse later in the running order is taken.
      if (std::abs(other->motion.lateral - line) <= width && gap <= nearest[i].gap) nearest[i] = {other, gap};
    }
  }
}

/*
 * Builds the horses of the current race, sets them on the grid and takes them through the states
 * before the start, running and finished. Each step advances the clocks, refreshes ranking and
 * pace while the race runs, moves the horses and only then looks for a change of state. A world
 * that has failed goes straight to finished and ignores its steps.
 */
#include "race/simulation/race_world.h"

#include <algorithm>

#include "race/simulation/insertion_sort.h"
#include "race/simulation/race_game.h"
#include "race/simulation/race_plans.h"
#include "race/simulation/race_setup.h"
#include "race/simulation/start_grid.h"
#include "schema/game_joins.h"

namespace {

constexpr size_t kBlockSize = 0x100000;
constexpr float kTimeInStalls = 10.0f;
// Flat races of this distance class are given less energy for their length.
constexpr int kShortDistanceClass = 1;

}  // namespace

// Members are initialised in the order the class declares them, so the key must stay declared
// before the type, the type before the rules. The block comes before the horses created in it and
// thus outlives them. Group 1 gives a level factor of 1, group 5 gives 0.
RaceWorld::RaceWorld(RaceSetup& setup, RaceGame& game, std::string_view blockName)
    : block_(blockName, kBlockSize),
      setup_(setup),
      game_(game),
      raceKey_(game.GetCurrentRaceId()),
      type_(game.Joins().calendar.raceType[raceKey_]),
      rules_(RulesOf(type_)),
      levelFactor_((5.0f - static_cast<float>(game.Joins().calendar.group[raceKey_])) * 0.25f),
      track_(game, raceKey_),
      ranking_(*this) {
  GameJoins& joins = game.Joins();
  joins.FilterEntriesByRace(raceKey_);
  joins.ResetHorseFilter();
  joins.ApplyHorseFilter();
  setup.raceType = type_;
  setup.isHandicapTrot = type_ == RaceType::HarnessTrot;

  // The cap matters to the ranking, whose table of positions has room for kMaxRunners horses.
  for (int index = 0; index < std::min(setup.horseCount, kMaxRunners); ++index) {
    horses_.push_back(ownedHorses_.emplace_back(block_.Create<RaceHorse>(*this)).get());
  }
  byEnergy_ = horses_;
  if (HasFailed()) Enter(RaceState::Finished);
}

int RaceWorld::DistanceEnergy() const {
  const int energy = ToInt(track_.Length() * rules_.energyPerMetre + 1.0f);
  const bool isShortFlat = type_ == RaceType::Flat && track_.DistanceClass() == kShortDistanceClass;
  // The product is taken in 64 bits because an int would overflow once the energy passes about
  // 24.7 million.
  return isShortFlat ? SaturateToInt(int64_t{energy} * 87 / 100) : energy;
}

RaceHorse* RaceWorld::FindHorse(int index) const { return IsIndexOf(index, horses_) ? horses_[index] : nullptr; }

int RaceWorld::FindHorseOfPlayer(int player) const {
  const auto found =
      std::ranges::find_if(horses_, [player](const RaceHorse* horse) { return horse->entry.player == player; });
  return found == horses_.end() ? -1 : static_cast<int>(found - horses_.begin());
}

std::vector<int> RaceWorld::EntriesInGridOrder() const {
  GameJoins& joins = game_.Joins();
  Keys entries = SortedBy(joins.FilterEntriesByRace(raceKey_), joins.entries.gridSlot);
  // Makes the list match the horses one for one, so the caller can index it by horse; surplus
  // entries drop off the end.
  entries.resize(horses_.size());
  return entries;
}

void RaceWorld::PlaceHorsesAtStart() {
  const Keys entries = EntriesInGridOrder();
  // One grid serves all the horses, since it remembers the first slot with a handicap from one
  // call to the next.
  StartGrid grid(*this);
  for (int index = 0; index < HorseCount(); ++index) {
    RaceHorse& horse = Horse(index);
    horse.SetupFromEntry(entries[index], index);
    const GridPosition position = grid.Place(horse.entry.gridSlot, game_.Joins().entries.handicap[entries[index]]);
    if (rules_.isTrot) horse.WaitForStart();
    SetHorseState(index, position.distance, position.lateral, position.speed, 0);
  }
  // A loop of its own, so that all the horses have their places before any throttle is set.
  for (RaceHorse* horse : horses_) horse->jockey.InitStartThrottle();
  MakeRacePlans(horses_);
}

void RaceWorld::RankByEnergy() {
  SortDescending(byEnergy_, [](const RaceHorse* horse) { return horse->abilities.energy; });
  int rank = 0;
  // Ranks count from 0, for the horse with the most energy.
  for (RaceHorse* horse : byEnergy_) horse->standing.energyRank = rank++;
}

void RaceWorld::SetHorseState(int index, float distance, float lateral, float trackSpeed, float lateralSpeed) {
  Horse(index).SetNetState(distance, lateral, trackSpeed, lateralSpeed);
}

void RaceWorld::Advance(float dt, int steps) {
  for (int step = 0; step < steps; ++step) Step(dt);
}

void RaceWorld::Step(float dt) {
  if (HasFailed()) return;
  raceTime_ += dt;
  stateTimer_ += dt;
  if (state_ == RaceState::Running) {
    // The ranking comes before the horses move, so they all step with an order and a pace taken
    // from the end of the previous step.
    ranking_.Update(dt);
    // A leader at 16 m/s sets a pace of 13.6. The lower bound keeps a slow leader from dragging
    // the pace below 8 in a trot or 11 otherwise.
    paceSpeed_ = std::clamp(0.85f * ranking_.Leader().motion.speed, rules_.isTrot ? 8.0f : 11.0f, 30.0f);
  }
  for (RaceHorse* horse : horses_) horse->Step(dt);

  if (state_ == RaceState::BeforeStart && IsTimeToStart()) {
    Enter(RaceState::Running);
    for (RaceHorse* horse : horses_) horse->ClearWaiting();
  } else if (state_ == RaceState::Running && ranking_.IsRaceOver()) {
    Enter(RaceState::Finished);
  }
}

bool RaceWorld::IsTimeToStart() const {
  // Trotters start running behind the line, and the race begins when the first horse of the grid
  // reaches it. The others wait for the timer, which Enter sets back to 0.
  return rules_.isTrot ? Horse(0).motion.distance >= track_.StartDistance() : stateTimer_ > kTimeInStalls;
}

void RaceWorld::Enter(RaceState state) {
  state_ = state;
  stateTimer_ = 0;
}

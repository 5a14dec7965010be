/*
 * Gives each jockey a placement and a sprint style by letting the field's strengths vote. The
 * field is ranked once per criterion, each rank hands its horse points for some placements and
 * sprints, and the highest totals become the plan. The ranks are also kept in each horse's
 * standing, where the last criterion reads them.
 */
#include "race/simulation/race_plans.h"

#include <algorithm>
#include <array>
#include <vector>

#include "race/simulation/insertion_sort.h"
#include "race/simulation/race_horse.h"

namespace {

// What speaks for each placement and for each style of sprint.
struct PlanScores {
  float lead = 0;
  float head = 0;
  float pack = 0;
  float back = 0;
  float longSprint = 0;
  float mediumSprint = 0;
  float shortSprint = 0;

  void Add(const PlanScores& other) {
    lead += other.lead;
    head += other.head;
    pack += other.pack;
    back += other.back;
    longSprint += other.longSprint;
    mediumSprint += other.mediumSprint;
    shortSprint += other.shortSprint;
  }
};

constexpr int kTopRanks = 4;

// One way to rank the field, and what it gives to the first four, to the better half of the rest, and to the others.
struct Criterion {
  // The measure sorts the field, highest value first, and the rank member says where the resulting
  // rank is stored.
  float (*measure)(const RaceHorse* horse);
  int HorseStanding::*rank;
  std::array<PlanScores, kTopRanks + 2> awards;
};

// Reads ranks written by the first three criteria, so its criterion has to stay last in the table.
float RankSum(const RaceHorse* horse) {
  const HorseStanding& standing = horse->standing;
  return static_cast<float>(standing.energyRank + standing.powerRank + standing.accelerationRank);
}

constexpr Criterion kCriteria[] = {
    {[](const RaceHorse* horse) { return horse->abilities.energy; },
     &HorseStanding::energyRank,
     {{{.lead = 7.2f, .longSprint = 0.6f},
       {.head = 5.4f, .mediumSprint = 0.4f},
       {.pack = 3.6f, .shortSprint = 0.2f},
       {},
       {.pack = 0.9f},
       {.back = 0.45f}}}},
    {[](const RaceHorse* horse) { return horse->abilities.power; },
     &HorseStanding::powerRank,
     {{{.head = 3.6f, .mediumSprint = 3.3f},
       {.lead = 2.7f, .shortSprint = 2.2f},
       {.pack = 1.8f, .longSprint = 1.1f},
       {},
       {.pack = 0.45f},
       {.back = 0.225f}}}},
    {[](const RaceHorse* horse) { return horse->abilities.acceleration; },
     &HorseStanding::accelerationRank,
     {{{.pack = 0.8f, .shortSprint = 5.4f},
       {.head = 0.6f, .mediumSprint = 3.6f},
       {.longSprint = 1.8f},
       {.lead = 0.2f},
       {.pack = 0.1f},
       {.back = 0.05f}}}},
    {RankSum,
     &HorseStanding::rankOfRankSum,
     {{{.mediumSprint = 2.7f},
       {.head = 3.3f, .longSprint = 1.8f},
       {.pack = 2.2f, .shortSprint = 0.9f},
       {.lead = 1.1f},
       {.pack = 0.55f},
       {.back = 0.275f}}}},
};

// Of 12 horses, ranks 0 to 3 have an award each, ranks 4 to 7 share the fifth and ranks 8 to 11
// the sixth.
int AwardOfRank(int rank, int horses) {
  if (rank < kTopRanks) return rank;
  return rank < (horses - kTopRanks) / 2 + kTopRanks ? kTopRanks : kTopRanks + 1;
}

// A tie goes to the placement further forward, and to the longer sprint.
RacePlan BestPlan(const PlanScores& scores, Placement preferred) {
  std::array placements = {scores.lead, scores.head, scores.pack, scores.back};
  // The horse's liking can turn the vote: a lead score of 7.2 loses to a head score of 5.4, which
  // becomes 8.1 when head is preferred. A preference outside the four placements makes at() throw.
  placements.at(preferred) *= 1.5f;
  const std::array sprints = {scores.longSprint, scores.mediumSprint, scores.shortSprint};
  // The position of the maximum is cast straight to the enum, so both arrays must list their
  // scores in the order of the enum's values. max_element returns the first of equal scores.
  return {static_cast<Placement>(std::ranges::max_element(placements) - placements.begin()),
          static_cast<SprintStyle>(std::ranges::max_element(sprints) - sprints.begin())};
}

}  // namespace

void MakeRacePlans(std::span<RaceHorse* const> horses) {
  const int count = static_cast<int>(horses.size());
  std::vector<PlanScores> scores(count);
  for (const Criterion& criterion : kCriteria) {
    // Each criterion sorts its own copy, which leaves the caller's order alone.
    std::vector<RaceHorse*> ranked(horses.begin(), horses.end());
    SortDescending(ranked, criterion.measure);
    for (int rank = 0; rank < count; ++rank) {
      ranked[rank]->standing.*criterion.rank = rank;
      // Scores are kept by entry index and not by rank, so the indices must be distinct and run
      // from 0 to one less than the number of horses.
      scores[ranked[rank]->entry.index].Add(criterion.awards[AwardOfRank(rank, count)]);
    }
  }
  for (RaceHorse* horse : horses) {
    horse->jockey.plan = BestPlan(scores[horse->entry.index], horse->abilities.preferredPlace);
  }
}

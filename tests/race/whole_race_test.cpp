/*
 * Runs complete races and checks what holds for them as a whole: sound states in every step,
 * consistent results, usual winning times, repeatability and the records written afterwards. A
 * test sets up the tables of a TestRace, hosts a world from them and runs it to the end, either
 * step by step or with RunOffline. Results come back through the same tables. Since Host() begins
 * a new race, the finished one is read through race.world.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tests/race/race_helpers.h"
#include "tests/support/allocation_counter.h"

namespace {

using WholeRace = RaceTest;

bool IsSound(const RaceHorse& horse) {
  const HorseMotion& motion = horse.motion;
  // A NaN or an infinity in one term makes the whole sum non-finite, so a single check covers them
  // all. A new value of the horse's state can be guarded by adding it here.
  const float sum = motion.distance + motion.speed + motion.trackSpeed + motion.lateralSpeed + motion.acceleration +
                    horse.abilities.energy + horse.abilities.force + horse.whip.reserve;
  // The edges have a margin of a millimetre, because a horse held exactly at one may come out just
  // below 0 by rounding.
  return std::isfinite(sum) && motion.speed >= 0 && horse.abilities.energy >= 0 &&
         horse.GetDistanceToRail() > -0.001f && horse.GetDistanceToOuterEdge() > -0.001f;
}

// Means the winner just when the race is over; before that it is whoever leads.
const RaceHorse& Winner(const RaceWorld& world) { return world.Ranking().Leader(); }

float WinningSecondsPerKm(const RaceTerms& terms) {
  TestRace race(terms);
  race.Host().RunOffline(kStep);
  // For example, 150 s over 2400 m gives 62.5 s per kilometre. The terms must name the distance
  // themselves or leave it at the default that the race was built with.
  return Winner(*race.world).standing.finishTime * 1000 / static_cast<float>(terms.distance);
}

// The finishers hold the places from 1 on, in the order of their times, and the others the last.
void ExpectConsistentResult(const TestRace& race) {
  const EntryTable& entries = race.joins.entries;
  int finishers = 0;
  float previousTime = 0;
  for (const int entry : SortedBy(SortedBy(entries.All(), entries.time), entries.place)) {
    // Horses that broke their gait share the last place and a fixed time, and do not advance the
    // count. Five runners of which two broke thus hold the places 1, 2, 3, 5 and 5.
    if (entries.outcome[entry] == RaceOutcome::BrokeGait) {
      EXPECT_EQ(entries.place[entry], entries.Count());
      EXPECT_EQ(entries.time[entry], 1200000);
      continue;
    }
    // Going through the entries by place, this allows neither a gap nor a shared place among the
    // finishers. Equal times are allowed.
    EXPECT_EQ(entries.place[entry], ++finishers);
    EXPECT_GE(entries.time[entry], previousTime);
    previousTime = entries.time[entry];
  }
}

// The bounds are the winner's seconds per kilometre, not times for a whole race, so they serve any
// distance.
struct Discipline {
  RaceType type;
  float fastest;
  float slowest;
};

class EveryDiscipline : public RaceTest, public testing::WithParamInterface<Discipline> {};

TEST_P(EveryDiscipline, EndsSoundlyWhateverTheFieldTheCourseAndTheStep) {
  for (uint32_t seed = 0; seed < 19; ++seed) {
    SCOPED_TRACE(seed);
    // Seeds 3, 8, 13 and 18 run at the fine step over 1000 m, the others at 0.2 s over up to 4500
    // m. Seed 13, for one, is a right-handed race of 15 runners at level 4, and seed 18 fills the
    // field with 20.
    const bool isFine = seed % 5 == 3;
    TestRace race({.type = GetParam().type,
                   .hand = seed % 2 == 0 ? Hand::Left : Hand::Right,
                   .runners = 2 + static_cast<int>(seed),
                   .distance = isFine ? 1000 : 1000 + 500 * static_cast<int>(seed % 8),
                   .level = 1 + static_cast<int>(seed) / 4,
                   .seed = seed});
    WorldServer& world = race.Host();
    while (world.State() != RaceState::Finished) {
      world.Step(isFine ? kStep : 0.2f);
      // Ends the test if a race never finishes, which would otherwise keep this loop going
      // forever.
      ASSERT_LT(world.RaceTime(), 600);
      ASSERT_TRUE(std::ranges::all_of(world.Horses(), [](const RaceHorse* horse) { return IsSound(*horse); }));
    }
    ExpectConsistentResult(race);
  }
}

TEST_P(EveryDiscipline, IsWonInItsUsualTimeEitherWayRound) {
  for (const int level : {1, 5}) {
    const float right = WinningSecondsPerKm({.type = GetParam().type, .hand = Hand::Right, .level = level});
    const float left = WinningSecondsPerKm({.type = GetParam().type, .hand = Hand::Left, .level = level});
    EXPECT_GT(right, GetParam().fastest);
    EXPECT_LT(right, GetParam().slowest);
    // The courses are mirrored, so direction may change the winning time by no more than 3 %.
    EXPECT_NEAR(left, right, 0.03f * right);
  }
}

TEST_P(EveryDiscipline, IsMostlyWonByTheBetterHorses) {
  constexpr int kRaces = 12;
  int wonByBetter = 0;
  for (uint32_t seed = 0; seed < kRaces; ++seed) {
    TestRace race({.type = GetParam().type, .runners = 4, .distance = 1600, .level = 2, .seed = seed});
    const HorseTable& horses = race.joins.horses;
    // The better horse moves through the keys 1 to 4, three races each, so that a favoured grid
    // place cannot pass for ability. Chance alone would give about 3 wins in 12, and the test asks
    // for 6.
    const int better = static_cast<int>(seed % 4) + 1;
    for (const Field<float>* ability : {&horses.power, &horses.endurance, &horses.acceleration, &horses.technique}) {
      ability->Add(better, 30);
    }
    race.Host().RunOffline(kStep);
    wonByBetter += Winner(*race.world).entry.horse == better;
  }
  EXPECT_GE(wonByBetter, kRaces / 2);
}

INSTANTIATE_TEST_SUITE_P(Races, EveryDiscipline,
                         testing::Values(Discipline{RaceType::Flat, 59, 68}, Discipline{RaceType::Obstacles, 65, 75},
                                         Discipline{RaceType::MountedTrot, 80, 88},
                                         Discipline{RaceType::HarnessTrot, 72, 79}));

TEST_F(WholeRace, RepeatsForTheSameSeedOnly) {
  TestRace race({.type = RaceType::Obstacles, .distance = 1200});
  const auto distancesAfter = [&](uint32_t seed) {
    // Seeded before hosting, so that random draws made while the world is built repeat as well.
    // The three runs share one set of tables, so results written by an earlier run must not sway a
    // later one.
    SeedRandom(seed);
    race.Host().RunOffline(kStep);
    std::vector<float> distances;
    for (const RaceHorse* horse : race.world->Horses()) distances.push_back(horse->motion.distance);
    return distances;
  };
  const std::vector<float> first = distancesAfter(7);
  EXPECT_EQ(distancesAfter(7), first);
  EXPECT_NE(distancesAfter(8), first);
}

TEST_F(WholeRace, RewardsTheRiderWhoPaces) {
  const auto timeOfRider = [](const auto& ride) {
    TestRace race({.runners = 6});
    race.AddPlayer("rider", 6);
    WorldServer& world = race.Host();
    RaceHorse& horse = world.Horse(5);
    RunUntil(world, RaceState::Running);
    // The condition also does the riding: it is called again and again as the race goes on, and
    // gives its orders before it looks whether the horse has finished.
    StepUntil(world, [&] {
      ride(horse);
      return horse.standing.finished;
    });
    return horse.standing.finishTime;
  };
  const auto whip = [](RaceHorse& horse) {
    // Orders a stroke when none is waiting, so the queue does not grow although this is called
    // continually.
    if (horse.whip.queuedStrokes == 0) horse.Whip();
  };
  // The paced ride holds 15, asks for 16 in the last 400 m and whips from 600 m out. The other
  // asks for 25 and whips all the way, and has to lose by more than five seconds.
  const float paced = timeOfRider([&](RaceHorse& horse) {
    horse.SetDesiredSpeed(horse.GetRemainingDistance() > 400 ? 15.0f : 16.0f);
    if (horse.GetRemainingDistance() < 600) whip(horse);
  });
  const float flatOut = timeOfRider([&](RaceHorse& horse) {
    horse.SetDesiredSpeed(25);
    whip(horse);
  });
  EXPECT_LT(paced + 5, flatOut);
}

TEST_F(WholeRace, AllocatesNothingInAStep) {
  TestRace race({.type = RaceType::HarnessTrot, .runners = kMaxRunners, .distance = 1000});
  WorldServer& world = race.Host();
  // Created after hosting, so that building the world is not counted and the race itself is.
  const AllocationCounter allocations;
  world.RunOffline(kStep);
  EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(WholeRace, WritesRecordsAndTellsThePlayerUnlessItIsATrial) {
  TestRace race({.type = RaceType::Obstacles, .runners = 3, .distance = 1200});
  const GameJoins& joins = race.joins;
  race.AddPlayer("rider", 2);
  // A record too fast to be beaten, which shows below that a slower time leaves a horse's record
  // as it was.
  joins.horses.secondKmRecord.Set(3, 1000);

  // A trial still writes times to its own entries, but leaves horses' records, last places and
  // messages untouched. The run goes through race.world, as another Host() would give a new world
  // without this setting.
  race.Host().Ranking().SetRecordsResults(false);
  race.world->RunOffline(kStep);
  // Time per kilometre is the race's time divided by its length, 1.2 km here.
  EXPECT_NEAR(joins.entries.kmTime[1], joins.entries.time[1] / 1.2f, 1);
  EXPECT_GT(joins.entries.kmTime[1], 50000);
  EXPECT_EQ(joins.horses.secondKmRecord[1], 0);
  EXPECT_EQ(joins.horses.lastPlace[1], 0);
  EXPECT_EQ(joins.informations.Count(), 0);

  race.Host().RunOffline(kStep);
  // An obstacle race is kept in the second record, and the first stays at 0.
  EXPECT_EQ(joins.horses.secondKmRecord[1], joins.entries.kmTime[1]);
  EXPECT_EQ(joins.horses.secondKmRecord[3], 1000);
  EXPECT_EQ(joins.horses.kmRecord[1], 0);
  EXPECT_EQ(joins.racecourses.record[1], std::min(joins.entries.kmTime[1], joins.entries.kmTime[2]));
  EXPECT_EQ(joins.horses.lastPlace[1], joins.entries.place[1]);
  EXPECT_EQ(joins.horses.lastFieldSize[1], 3);
  for (const Field<int>& place : joins.entries.checkpointPlaces) EXPECT_THAT(place[1], testing::AnyOf(1, 2, 3));
  // One message for three runners: the player hears of their own horse and not of the others.
  ASSERT_EQ(joins.informations.Count(), 1);
  EXPECT_EQ(joins.informations.text[1], FormattedText::RaceResult);
  EXPECT_EQ(joins.informations.horse[1], 2);
  EXPECT_EQ(joins.informations.racecourse[1], 1);
  EXPECT_EQ(joins.informations.number[1], joins.entries.place[2]);
}

TEST_F(WholeRace, EndsWhenTheLastHorseRunningBreaksGait) {
  TestRace race({.type = RaceType::MountedTrot, .runners = 2, .distance = 1000});
  race.AddPlayer("rider", 2);
  WorldServer& world = race.Host();
  RaceHorse& last = world.Horse(1);
  // Slow enough that the other horse finishes first and the race is left waiting for this one.
  last.SetDesiredSpeed(8);
  StepUntil(world, [&] { return world.Horse(0).standing.finished; });
  RunFor(world, 1);
  ASSERT_EQ(world.State(), RaceState::Running);

  // Far enough above the trot limit to break the gait within the next two steps. With no horse
  // left running, the race has to end then, although this one never reached the finish.
  last.motion.effectiveSpeed = last.GetTrotSpeedLimit() + 2.1f;
  RunFor(world, 2 * kStep);
  EXPECT_TRUE(last.gait.broken);
  EXPECT_EQ(world.State(), RaceState::Finished);
  EXPECT_EQ(world.Horse(0).runState, RunState::Won);
  ExpectConsistentResult(race);
}

TEST_F(WholeRace, FailsAtOnceWithoutATrack) {
  for (const char* mesh : {"missing.msh", "../splines/oval.msh", ""}) {
    TestRace race;
    race.joins.tracks.mesh.Set(1, mesh);
    // Cleared for each mesh, so that the message of the one before cannot satisfy the check.
    log_.Clear();
    WorldServer& world = race.Host();
    world.Advance(kStep, 1);
    EXPECT_TRUE(world.HasFailed()) << mesh;
    EXPECT_EQ(world.State(), RaceState::Finished);
    EXPECT_TRUE(log_.Contains("cannot be run"));
    // The place is still unset, so a race that failed writes no result although its state is
    // Finished.
    EXPECT_EQ(race.joins.entries.place[1], 0);
  }
}

}  // namespace

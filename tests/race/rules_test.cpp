/*
 * Puts horses into exact situations and checks single rules of the race: the track's layout, grid
 * places, energy, steering, jumps, contact between horses and the computer jockey's choices. A
 * test fills the tables of a TestRace, calls Host() to build a world from them, then steps time or
 * calls one update by hand. A table changed after Host() counts from the next Host() on, so the
 * order matters. Lateral positions run from 0 at the right edge to -33 at the left, which puts the
 * rail at 0 on a right-handed course and at -33 on a left-handed one.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "tests/race/race_helpers.h"

namespace {

using Track = RaceTest;
using Grid = RaceTest;
using Horse = RaceTest;
using Ranking = RaceTest;
using Jockey = RaceTest;

// Metres from the start line. The horse has been coming at this speed.
void Put(RaceHorse& horse, float run, float lateral, float speed = 15) {
  horse.SetNetState(horse.World().Track().StartDistance() + run, lateral, speed, 0);
  // Has to follow SetNetState, as it counts back from the distance just set. Without it, an update
  // run directly after Put would see a jump from the horse's old place instead of a steady
  // approach.
  horse.motion.previousDistance = horse.motion.distance - speed * kStep;
  horse.motion.speed = horse.motion.effectiveSpeed = speed;
}

// A race that is under way, with its first horse ridden by a player.
struct RiddenRace {
  // The body runs after the members below are initialised, so the world is already hosted here and
  // the wait for the start can begin.
  explicit RiddenRace(const RaceTerms& terms) : race(terms) {
    RunUntil(world, RaceState::Running);
    RunFor(world, 1.1f);
  }

  // Members are initialised in this order, and it matters: the player must be in the tables before
  // Host() reads them, and the horse is taken from the hosted world. The last two are references
  // into the race, so they live no longer than it does.
  TestRace race;
  int player = race.AddPlayer("rider", 1);
  WorldServer& world = race.Host();
  RaceHorse& horse = world.Horse(0);
};

TEST_F(Track, SpacesItsObstaclesAndKeepsTheRunInClear) {
  TestRace race({.type = RaceType::Obstacles});
  const RaceTrack& track = race.Host().Track();
  EXPECT_EQ(track.Width(), 33);
  EXPECT_EQ(track.Length(), 2400);
  ASSERT_EQ(track.GetObstacleCount(), 7);
  EXPECT_EQ(track.GetObstacleDistance(0) - track.StartDistance(), 375);
  EXPECT_EQ(track.FinishDistance() - track.GetObstacleDistance(6), 525);
  Vector3 leftEdge;
  // The cubic sample gives the left edge at the first obstacle, from which the obstacle's
  // placement has to be 1 m away.
  track.Spline().SampleCubic(track.GetObstacleDistance(0), nullptr, &leftEdge);
  EXPECT_NEAR((track.Obstacles()[0].placement.Position() - leftEdge).Length(), 1, 0.01f);

  // Races this short get no obstacles at all. Host() is called again after each change so that the
  // new distance is taken up.
  for (const int distance : {300, 650}) {
    race.joins.calendar.distance.Set(1, distance);
    EXPECT_EQ(race.Host().Track().GetObstacleCount(), 0);
  }
  // A distance longer than the course can hold does not give a negative start: the start is held
  // at 1.
  race.joins.calendar.distance.Set(1, 9000);
  EXPECT_EQ(race.Host().Track().StartDistance(), 1);
}

TEST_F(Track, CostsGroundAwayFromTheRailEitherWayRound) {
  for (const Hand hand : {Hand::Left, Hand::Right}) {
    TestRace race({.hand = hand});
    const RaceTrack& track = race.Host().Track();
    // 300 m past the finish lies in a bend, where the distance from the rail counts. The straight,
    // where it does not, is sampled 100 m before the finish.
    const float bend = track.FinishDistance() + 300;
    const float rail = hand == Hand::Right ? 0 : -33;
    EXPECT_EQ(track.Direction(), hand == Hand::Right ? 1 : -1);
    EXPECT_EQ(track.ProgressPerMetre(bend, rail), 1);
    // Ten metres off the rail is lateral -10 right-handed and -23 left-handed. There a metre run
    // gains 140/150 of a metre, the ratio of a 140 m radius at the rail to one of 150 m.
    EXPECT_NEAR(track.ProgressPerMetre(bend, rail - 10 * track.Direction()), 140.0f / 150.0f, 0.001f);
    EXPECT_NEAR(track.ProgressPerMetre(track.FinishDistance() - 100, -15), 1, 0.001f);
  }
}

TEST_F(Grid, PlacesEachSlot) {
  struct Case {
    RaceType type;
    Hand hand;
    int slot;
    float run;
    float lateral;
  };
  // On the flat a slot lies 0.5 m plus its number from the rail: slot 1 at 1.5 m, and slot 14 at
  // 14.5 m, which left-handed is -33 + 14.5 = -18.5. Trotters start from 90 m back, with later
  // slots in a second row. In harness a handicap moves the slot further back, so that 90 + 25
  // gives -115 and 90 + 50 gives -140, while the mounted trot's slot 13 keeps its second row at
  // -93.4 despite its handicap.
  const Case cases[] = {
      {RaceType::Flat, Hand::Right, 1, 0, -1.5f},
      {RaceType::Flat, Hand::Left, 14, 0, -18.5f},
      {RaceType::MountedTrot, Hand::Right, 10, -90, -9.45f},
      {RaceType::MountedTrot, Hand::Right, 13, -93.4f, -3.15f},
      {RaceType::HarnessTrot, Hand::Right, 11, -94.2f, -1.88f},
      {RaceType::HarnessTrot, Hand::Right, 13, -115, -1.88f},
      {RaceType::HarnessTrot, Hand::Left, 14, -140, -29.16f},
  };
  for (const Case& c : cases) {
    TestRace race({.type = c.type, .hand = c.hand, .runners = 14});
    // The slots run against the keys, and the last two have handicaps.
    for (int entry = 1; entry <= 14; ++entry) race.joins.entries.gridSlot.Set(entry, 15 - entry);
    race.joins.entries.handicap.Set(2, 25);
    race.joins.entries.handicap.Set(1, 50);
    // The world orders its horses by slot and not by entry key, so index slot - 1 has to hold
    // entry 15 - slot.
    const RaceHorse& horse = race.Host().Horse(c.slot - 1);
    EXPECT_EQ(horse.entry.key, 15 - c.slot);
    EXPECT_NEAR(horse.GetDistanceRun(), c.run, 0.01f) << c.slot;
    EXPECT_NEAR(horse.motion.lateral, c.lateral, 0.001f) << c.slot;
  }
}

TEST_F(Grid, OpensAfterTenSecondsOrWhenTheFirstTrotterReachesTheLine) {
  {
    TestRace race;
    WorldServer& world = race.Host();
    // 0.5 * 20 makes exactly ten seconds, and the race is still waiting. The next step starts it
    // and sets the timer back to 0.
    world.Advance(0.5f, 20);
    EXPECT_EQ(world.State(), RaceState::BeforeStart);
    world.Step(0.5f);
    EXPECT_EQ(world.State(), RaceState::Running);
    EXPECT_EQ(world.StateTimer(), 0);
  }
  TestRace race({.type = RaceType::HarnessTrot, .runners = 12});
  WorldServer& world = race.Host();
  EXPECT_TRUE(world.Horse(11).IsWaitingForStart());
  RunUntil(world, RaceState::Running);
  // The start is noticed in the step that takes the first trotter over the line, hence 0 to 0.2 m.
  // The same moment releases horse 11, which has been waiting.
  EXPECT_NEAR(world.Horse(0).GetDistanceRun(), 0.1f, 0.1f);
  EXPECT_FALSE(world.Horse(11).IsWaitingForStart());
}

TEST_F(Grid, GivesAPlayerTheFirstOfTheirHorses) {
  TestRace race;
  const int player = race.AddPlayer("rider", 2);
  race.joins.entries.player.Set(3, player);
  const WorldServer& world = race.Host();
  // Entry keys count from 1 and horse indices from 0, so entry 2 is horse 1. The player's second
  // horse goes to a computer jockey, and its entry loses the player in the table as well.
  EXPECT_EQ(world.FindHorseOfPlayer(player), 1);
  EXPECT_FALSE(world.Horse(2).IsPlayerControlled());
  EXPECT_EQ(race.joins.entries.player[3], 0);
  EXPECT_EQ(world.FindHorseOfPlayer(player + 1), -1);
  // An index outside the field gives null rather than a neighbour's data, and a player without a
  // horse gives -1, which FindHorse accepts.
  EXPECT_EQ(world.FindHorse(8), nullptr);
  EXPECT_EQ(world.FindHorse(-1), nullptr);
}

TEST_F(Grid, PlansEachRideFromTheHorsesStrengths) {
  TestRace race({.runners = 8});
  const HorseTable& horses = race.joins.horses;
  for (const int horse : horses.All()) {
    // Every horse prefers the back, and strength falls with the key. That the first horses are
    // still planned for the front shows that strength outweighs the preference.
    horses.preferredPlace.Set(horse, eJP_Arriere);
    for (const auto* ability : {&horses.endurance, &horses.power, &horses.acceleration})
      ability->Set(horse, 60 - horse);
  }
  // Horse 3 alone accelerates far better than its other abilities suggest. This earns it a short
  // sprint, but no place at the front.
  horses.acceleration.Set(3, 90);
  const WorldServer& world = race.Host();
  const auto plan = [&](int index) { return world.Horse(index).jockey.plan; };
  EXPECT_EQ(plan(0).placement, eJP_Lead);
  EXPECT_EQ(plan(0).sprintStyle, SprintStyle::Medium);
  EXPECT_EQ(plan(1).placement, eJP_Tete);
  EXPECT_EQ(plan(2).placement, eJP_Peloton);
  EXPECT_EQ(plan(2).sprintStyle, SprintStyle::Short);
  EXPECT_EQ(plan(7).placement, eJP_Arriere);
}

TEST_F(Horse, StartsWithEnergyForItsRaceAndItsEndurance) {
  TestRace race({.runners = 2});
  race.AddPlayer("rider", 1);
  race.joins.info.difficulty.Set(Difficulty::Hard);
  for (const int horse : {1, 2}) race.joins.horses.endurance.Set(horse, 60);
  // Endurance is 60 for both horses, and the sum is 892052. On Hard the computer's horse gets 4 %
  // more, about 927734, and the player's does not. The distance class changes just the middle
  // term, from 415385 to 361384.
  EXPECT_NEAR(race.Host().Horse(0).abilities.energy, 110000 + 415385 + 366667, 1);
  EXPECT_NEAR(race.world->Horse(1).abilities.energy, 892052 * 1.04, 1);
  race.joins.calendar.distanceClass.Set(1, 1);
  EXPECT_NEAR(race.Host().Horse(0).abilities.energy, 110000 + 361384 + 366667, 1);
}

TEST_F(Horse, KeepsTheSpeedItIsGivenUpToItsLimit) {
  RiddenRace ridden({.runners = 1});
  RaceHorse& horse = ridden.horse;
  horse.SetDesiredSpeed(10);
  // Raises the desired speed from 10 to 12, which the horse then holds without further orders.
  horse.Accelerate(1, 20);
  RunFor(ridden.world, 40);
  EXPECT_NEAR(horse.motion.speed, 12, 0.1f);

  horse.SetDesiredSpeed(25);
  // Enough energy for the whole minute, so that the horse's speed limit stops it short of 25 and
  // not exhaustion.
  horse.abilities.energy = 1e7;
  RunFor(ridden.world, 60);
  EXPECT_NEAR(horse.motion.speed, 19 * horse.abilities.SpeedAbility(), 0.1f);

  horse.SetDesiredSpeed(-1);
  RunFor(ridden.world, 10);
  EXPECT_LT(horse.motion.speed, 5);

  // The order of -1 still stands, yet a spent horse neither stops nor races on: it settles between
  // 4 and 10.
  horse.abilities.energy = 0;
  RunFor(ridden.world, 20);
  EXPECT_THAT(horse.motion.speed, testing::AllOf(testing::Gt(4), testing::Lt(10)));
}

TEST_F(Horse, IsHeldToThePaceOnlyUnderAComputerJockey) {
  RiddenRace ridden({.runners = 3});
  ridden.horse.SetDesiredSpeed(5);
  RunFor(ridden.world, 30);
  // Both horses could fall behind, one ordered to 5 and one without energy. The ridden one stays
  // at 5, while the computer's is carried along at more than 10, above what a spent ridden horse
  // reaches.
  ridden.world.Horse(2).abilities.energy = 0;
  RunFor(ridden.world, 30);
  EXPECT_NEAR(ridden.horse.motion.speed, 5, 0.2f);
  EXPECT_GT(ridden.world.Horse(2).motion.speed, 10);
}

TEST_F(Horse, TakesQueuedWhipStrokesOneByOne) {
  RiddenRace ridden({.runners = 1});
  HorseWhip& whip = ridden.horse.whip;
  whip.reserve = whip.reserveMaximum = 200;
  ridden.horse.Whip();
  ridden.horse.Whip();
  // A stroke costs 20 of the reserve when it is ordered, not when it is given: 200 - 2 * 20 = 160
  // before any time has passed.
  EXPECT_FLOAT_EQ(whip.reserve, 160);
  RunFor(ridden.world, 1.4f);
  EXPECT_FLOAT_EQ(whip.bonus, 40);
  EXPECT_GT(whip.boost, 0.08f);
  RunFor(ridden.world, 0.2f);
  EXPECT_NEAR(whip.bonus, 48, 0.5f);
  RunFor(ridden.world, 10.1f);
  EXPECT_EQ(whip.queuedStrokes, 0);
  EXPECT_EQ(whip.boost, 0);

  // A jumping horse takes no stroke, so the count stays at the two given before.
  ridden.horse.runState = RunState::Jumping;
  ridden.horse.Whip();
  EXPECT_EQ(whip.strokesGiven, 2);
}

TEST_F(Horse, LandsWithTheShareOfSpeedThatItsJumpOrderEarned) {
  struct Case {
    std::vector<float> orders;
    float kept;
  };
  // No order loses all speed, a poor one of 0.2 still keeps half, and 3 is held to 1. Of two
  // orders for the same jump the first counts, so 0.8 is not improved by the later 1.
  for (const Case& c : {Case{{}, 0}, Case{{0.2f}, 0.5f}, Case{{3}, 1}, Case{{0.8f, 1}, 0.8f}}) {
    RiddenRace ridden({.type = RaceType::Obstacles, .runners = 1});
    RaceHorse& horse = ridden.horse;
    horse.SetDesiredSpeed(15);
    // The first obstacle stands 375 m from the start, so the horse has 5 m left in which to take
    // its orders.
    Put(horse, 370, -2);
    for (const float quality : c.orders) horse.OrderJump(quality);
    StepUntil(ridden.world, [&] { return horse.runState == RunState::Jumping; });
    RunFor(ridden.world, 0.9f);
    // Without a speed to regain, the horse shows what the landing left it.
    horse.SetDesiredSpeed(0);
    horse.abilities.SetThrottle(0);
    StepUntil(ridden.world, [&] { return horse.runState == RunState::Running; });
    // The horse has slowed from 15 to about 14.6 when it lands, so a share of 0.5 leaves 7.3. The
    // order is used up by then, and the next obstacle starts without one.
    EXPECT_NEAR(horse.motion.speed, 14.6f * c.kept, 0.3f);
    EXPECT_EQ(horse.orders.jumpQuality, 0);
    EXPECT_EQ(horse.NextObstacle(), 1);
  }
}

TEST_F(Horse, SteersLeftForPositiveInputAndStaysOnTheTrack) {
  for (const Hand hand : {Hand::Left, Hand::Right}) {
    RiddenRace ridden({.hand = hand, .runners = 1});
    RaceHorse& horse = ridden.horse;
    horse.InputLateral(1);
    // Input is given as left or right, but kept relative to the rail: positive means towards it.
    // The sign is therefore turned on a right-handed course.
    EXPECT_EQ(horse.orders.lateralInput, hand == Hand::Left ? 1 : -1);
    ridden.world.Step(kStep);
    EXPECT_EQ(horse.orders.lateralInput, 0);
    for (int step = 0; step < 1500; ++step) {
      horse.InputLateral(1);
      ridden.world.Step(kStep);
    }
    // The horse's middle stops 0.35 m, half its width, inside the left edge whichever way the race
    // runs.
    EXPECT_FLOAT_EQ(horse.motion.lateral, 0.35f - 33);
  }
}

// Steered on into the rail or the outer edge, as hard as a player's keys steer, a horse stays there without moving
// across: it pays nothing for a line that it does not change, and its state does not carry it on beyond.
TEST_F(Horse, SteeredOnIntoAnEdgeStaysAtItWithoutMovingAcross) {
  for (const Hand hand : {Hand::Left, Hand::Right}) {
    for (const int leftward : {8, -8}) {
      SCOPED_TRACE(testing::Message() << (hand == Hand::Left ? "left-handed, " : "right-handed, ") << leftward);
      RiddenRace ridden({.hand = hand, .runners = 1});
      RaceHorse& horse = ridden.horse;
      const auto steer = [&] {
        horse.InputLateral(leftward);
        ridden.world.Step(kStep);
      };
      // These steps just bring the horse to its edge. The hundred after them are checked one by
      // one, since a speed that flickered between steps would not show in the final position.
      for (int step = 0; step < 1500; ++step) steer();
      for (int step = 0; step < 100; ++step) {
        steer();
        ASSERT_EQ(horse.motion.lateralSpeed, 0);
        ASSERT_EQ(horse.motion.lateralAcceleration, 0);
      }
      EXPECT_FLOAT_EQ(horse.motion.lateral, leftward > 0 ? 0.35f - 33 : -0.35f);
    }
  }
}

TEST_F(Horse, IgnoresOrdersThatAreNotNumbersAndSurvivesAbsurdOnes) {
  TestRace race({.type = RaceType::MountedTrot, .runners = 1});
  race.AddPlayer("rider", 1);
  RaceHorse& horse = race.Host().Horse(0);
  // Gives the balance a known value other than the default, so that the orders below can be seen
  // to leave it alone.
  horse.SetInfluence(1, 0);
  const auto orderEverything = [&](float value) {
    horse.SetDesiredSpeed(value);
    horse.GiveStartOrder(value);
    horse.OrderJump(value);
    horse.SetInfluence(value, 1);
  };
  orderEverything(std::nanf(""));
  orderEverything(std::numeric_limits<float>::infinity());
  // Adding the orders up is enough to catch a NaN or an infinity in one of them, as the sum would
  // then not equal 0.
  EXPECT_EQ(horse.orders.desiredSpeed + horse.orders.start + horse.orders.jumpQuality, 0);
  EXPECT_NEAR(horse.orders.influence.balance, 1, 0.001f);

  orderEverything(std::numeric_limits<float>::max());
  horse.Accelerate(INT_MIN, INT_MIN);
  // INT_MIN has no positive counterpart in an int, which matters where the sign is turned for a
  // right-handed course.
  horse.InputLateral(INT_MIN);
  RunFor(*race.world, 15);
  EXPECT_THAT(horse.GetDistanceRun(), testing::AllOf(testing::Gt(0), testing::Lt(100)));
}

TEST_F(Ranking, HoldsAHorseBehindTheOneItRunsIntoAndPartsThoseAlongside) {
  TestRace race({.runners = 4});
  WorldServer& world = race.Host();
  // A horse counts as 2.4 m long and 0.7 m wide. Horse 1 overlaps the one ahead by 0.1 m
  // lengthways and is set back to 100 - 2.4 - 0.001 = 97.599, just under the leader's speed. Horse
  // 3 overlaps by 1.4 m, so it is alongside: it keeps its distance and speed and is moved across
  // to -5 - 0.7 - 0.001 = -5.701.
  Put(world.Horse(0), 100, -5, 10);
  Put(world.Horse(1), 97.7f, -5.3f, 16);
  Put(world.Horse(2), 50, -5, 10);
  Put(world.Horse(3), 49, -5.3f, 16);
  world.Ranking().Update(kStep);
  EXPECT_NEAR(world.Horse(1).GetDistanceRun(), 97.599f, 0.0006f);
  EXPECT_FLOAT_EQ(world.Horse(1).motion.speed, 9.999f);
  EXPECT_NEAR(world.Horse(1).standing.slipstream, 0.3f / 2.1f, 0.001f);
  EXPECT_EQ(world.Horse(3).GetDistanceRun(), 49);
  EXPECT_EQ(world.Horse(3).motion.speed, 16);
  EXPECT_FLOAT_EQ(world.Horse(3).motion.lateral, -5.701f);
  for (int index = 0; index < 4; ++index) EXPECT_EQ(world.Horse(index).standing.rank, index);
  EXPECT_EQ(world.Horse(1).standing.positionClass, eJP_Peloton);
  EXPECT_EQ(world.Horse(2).standing.positionClass, eJP_Arriere);
}

TEST_F(Ranking, FindsNeighbours) {
  TestRace race({.hand = Hand::Left, .runners = 4});
  WorldServer& world = race.Host();
  const RaceHorse& horse = world.Horse(0);
  Put(world.Horse(0), 100, -20);
  Put(world.Horse(1), 101, -23);
  Put(world.Horse(2), 110, -20.5f);
  Put(world.Horse(3), 130, -19);
  RaceRanking& ranking = world.Ranking();
  // Put has moved the horses, so their order has to be renewed before neighbours are looked up.
  ranking.SortByDistance();
  const auto is = [&](int index, float gap) {
    return testing::FieldsAre(world.FindHorse(index), testing::FloatNear(gap, 0.001f));
  };
  // Gaps are clear space: 3 m between middles less a width of 0.7 leaves 2.3. With no horse on the
  // outside, the result is null and the gap to the outer edge, 20 - 0.35 = 19.65.
  EXPECT_THAT(ranking.FindNearestHorse(Side::Rail, horse), is(1, 2.3f));
  EXPECT_THAT(ranking.FindNearestHorse(Side::Outside, horse), is(-1, 19.65f));
  // Straight ahead, horse 2 is 10 - 2.4 = 7.6 m away. Shifting the search by 0.7 looks along
  // -19.3, which misses horse 2 and meets horse 3. Shifted by -3 it meets horse 1, which overlaps
  // lengthways, and the gap is 0 instead of negative.
  EXPECT_THAT(ranking.FindHorseWithin(Looking::Ahead, horse, 0), is(2, 7.6f));
  EXPECT_THAT(ranking.FindHorseWithin(Looking::Ahead, horse, 0.7f), is(3, 27.6f));
  EXPECT_THAT(ranking.FindHorseWithin(Looking::Ahead, horse, -3), is(1, 0));
  EXPECT_THAT(ranking.FindHorseWithin(Looking::Behind, world.Horse(2), 0), is(0, 7.6f));
  EXPECT_EQ(ranking.FindHorseWithin(Looking::Behind, horse, 0).horse, nullptr);
}

TEST_F(Ranking, SheltersAHorseToLeeward) {
  TestRace race({.runners = 2});
  race.joins.meetingRaces.windX.Set(1, 3);
  race.joins.meetingRaces.windZ.Set(1, 0);
  WorldServer& world = race.Host();
  // Shelter is judged by the places in the world matrices, not by distance run. The wind blows
  // towards positive x, so horse 1 is in the lee and has half the exposure.
  world.Horse(1).worldMatrix.SetPosition({2, 0, 0});
  world.Ranking().Update(kStep);
  EXPECT_EQ(world.Horse(0).standing.windExposure, 1);
  EXPECT_NEAR(world.Horse(1).standing.windExposure, 0.5f, 0.001f);
}

TEST_F(Jockey, KeepsItsLineInTheStartZoneThenTakesTheRailAndSprintsHome) {
  TestRace race({.runners = 1, .distance = 1200});
  race.joins.entries.gridSlot.Set(1, 10);
  race.joins.horses.preferredPlace.Set(1, eJP_Lead);
  WorldServer& world = race.Host();
  const RaceHorse& horse = world.Horse(0);
  // At 34 m the jockey already intends to move over, but the line is still exactly that of slot
  // 10, 10.5 m from the rail.
  StepUntil(world, [&] { return horse.GetDistanceRun() > 34; });
  EXPECT_EQ(horse.jockey.Action(), JA_Rabattre);
  EXPECT_EQ(horse.motion.lateral, -10.5f);
  EXPECT_EQ(horse.abilities.throttle, 0.6f);

  StepUntil(world, [&] { return horse.GetRemainingDistance() < 500; });
  EXPECT_LT(horse.GetDistanceToRail(), 0.3f);
  EXPECT_EQ(horse.whip.strokesGiven, 0);
  RunUntil(world, RaceState::Finished);
  EXPECT_GT(horse.whip.strokesGiven, 0);
  // A well-judged ride spends nearly everything: under 5 % of the starting energy is left at the
  // end.
  EXPECT_LT(horse.abilities.energy, 0.05f * horse.abilities.startingEnergy);
}

TEST_F(Jockey, PullsOutForAHorseItWouldReachWithinThreeSeconds) {
  for (const float gap : {14.0f, 16.0f}) {
    RiddenRace ridden({.runners = 2});
    RaceHorse& follower = ridden.world.Horse(1);
    // The 2.4 is a horse's length, which makes gap the clear space. Closing at 15 - 10 = 5 m/s,
    // the follower needs 2.8 s for 14 m and pulls out, but 3.2 s for 16 m and stays.
    Put(ridden.horse, 202.4f + gap, -0.35f, 10);
    Put(follower, 200, -0.35f, 15);
    // The ranking is brought up to date first because the jockey decides by its neighbours.
    // Calling both by hand shows the order before a world step can use it up.
    ridden.world.Ranking().Update(kStep);
    follower.jockey.Update(kStep);
    EXPECT_EQ(follower.orders.lateralInput, gap < 15 ? -1 : 0);
  }
}

}  // namespace

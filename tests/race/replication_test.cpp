/*
 * Follows a race from the host's world to the horses a player sees. RaceNetState packs the host's
 * horses into a packet, a WatchingWorld receives it into its own horses, and its
 * HorseStateSmoother moves a separate set of shown horses after them. The tests climb from one
 * packet, through the host's pace of stepping and sending and the smoothing alone, to actors that
 * talk over UDP and lose states. Where timing counts, a manual clock is moved 20 ms for each step,
 * so the results do not hang on the machine's speed.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "platform/clock.h"
#include "race/replication/race_actors.h"
#include "tests/race/race_helpers.h"
#include "tests/support/network_fixture.h"

namespace {

using StateMessage = RaceTest;
using HostWorld = RaceTest;
using Smoothing = RaceTest;
using Actors = RaceTest;

// Gives the bytes a client would receive, without a socket. Send leaves a deflated frame in
// FrameOut, and InflateFrame puts its result in that same buffer, so the frame is copied out
// first.
Bytes PacketOf(const RaceWorld& world) {
  Net_CSystem network;
  RaceNetState state;
  state.DeclareFields();
  state.AttachHorses(world.Horses());
  state.SetNetwork(&network);
  state.Send(world.RaceTime());
  const Bytes frame(network.FrameOut().begin(), network.FrameOut().end());
  EXPECT_TRUE(network.InflateFrame(frame));
  return {network.FrameOut().begin(), network.FrameOut().end()};
}

TEST_F(StateMessage, PacksFieldByFieldFromTheLastHorse) {
  TestRace race({.runners = kMaxRunners});
  WorldServer& world = race.Host();
  world.Horse(19).runState = RunState::Won;
  world.Horse(18).runState = RunState::Jumping;
  world.Horse(0).gait.broken = true;
  const Bytes packet = PacketOf(world);
  // The fields take 3820 bits: 119 full words of 32 bits and part of another, so 120 words or 480
  // bytes after a header of 16, 496 in all.
  ASSERT_EQ(packet.size(), 16 + 4 * (3820 / 32 + 1));
  // Bits fill each byte from the lowest up. The low three are the run state of horse 19 and the
  // next three that of horse 18, so one field is written for all horses before the next field
  // begins.
  EXPECT_EQ(packet[16], 0b010'100);
  // The last bit, number 3819, is the broken gait of horse 0: bit 3 of byte 477 after the header.
  // The bits after it are padding and stay zero.
  EXPECT_EQ(packet[16 + 3819 / 8], 1 << 3819 % 8);
}

TEST_F(StateMessage, CarriesEveryFieldToItsPrecision) {
  TestRace race({.runners = 3});
  RaceHorse& sent = race.Host().Horse(2);
  sent.SetNetState(4321.5f, -12.25f, 17.5f, -1.25f);
  sent.runState = RunState::Finished;
  sent.motion.acceleration = -30;
  sent.motion.lateralAcceleration = 12;
  sent.whip = {.reserve = 123.5f, .strokesGiven = 9};
  sent.standing.slipstream = 0.75f;
  sent.abilities.energy = 987654;
  sent.orders = {.desiredSpeed = 16.5f, .acceleration = -0.5f};
  sent.gait = {0.25f, true};

  WatchingWorld client(race);
  ASSERT_TRUE(client.NetState().Receive(PacketOf(*race.world)));
  const RaceHorse& got = client.Horse(2);
  const HorseMotion& motion = got.motion;
  // Most values return exactly as sent, but an acceleration of -30 arrives as -25 and the lateral
  // acceleration of 12 as 0. The slipstream of 0.75 arrives in shownStaminaGauge.
  EXPECT_THAT(
      (std::array{motion.distance, motion.lateral, motion.trackSpeed, motion.lateralSpeed, motion.acceleration,
                  motion.lateralAcceleration, got.whip.reserve, got.shownStaminaGauge, got.abilities.energy,
                  got.orders.desiredSpeed, got.orders.acceleration, got.gait.breakGauge}),
      testing::ElementsAre(4321.5f, -12.25f, 17.5f, -1.25f, -25, 0, 123.5f, 0.75f, 987654, 16.5f, -0.5f, 0.25f));
  EXPECT_EQ(got.runState, RunState::Finished);
  EXPECT_EQ(got.whip.strokesGiven, 9);
  EXPECT_TRUE(got.gait.broken);
  EXPECT_FALSE(client.Horse(0).gait.broken);
}

TEST_F(HostWorld, RunsWholeStepsAndAFractionForItsTimeScale) {
  struct Case {
    float scale;
    int steps;
    float stepsRun;
  };
  TestRace race;
  // The whole part of the scale multiplies the steps and its fraction is run once for the call:
  // 1.5 with 3 steps gives 3 + 0.5, and 0.5 runs half a step even with none asked for. A scale
  // that is not a number counts as 1.
  for (const Case& c : {Case{2, 3, 6}, Case{1.5f, 3, 3.5f}, Case{0.5f, 0, 0.5f}, Case{0, 3, 0}, Case{NAN, 3, 3}}) {
    WorldServer& world = race.Host();
    world.SetTimeScale(c.scale);
    world.Advance(kStep, c.steps);
    EXPECT_FLOAT_EQ(world.RaceTime(), c.stepsRun * kStep);
  }
}

TEST_F(HostWorld, SendsAsOftenAsTheLineAndThePlayersAllow) {
  TestRace race;
  race.AddPlayer("host", 1);
  race.AddPlayer("guest", 2);
  WorldServer& world = race.Host();
  world.SetBandwidth(9600, 1);
  EXPECT_EQ(world.StepsBetweenSends(), 9);
  // No bandwidth at all still gives a finite wait, 8 steps or 160 ms.
  world.SetBandwidth(0, 4);
  EXPECT_EQ(world.StepsBetweenSends(), 8);
  world.SetBandwidth(56000, 2);
  world.SetOfflineMode(true);
  world.Advance(kStep, 3);
  EXPECT_TRUE(log_.Contains("[WorldServer] UDP flow update : 60.000000 msec\n"));
}

TEST_F(HostWorld, WaitsForItsOwnPlayerAndFeedsTheirWorldDirectly) {
  platform::ManualClock clock(1000);
  TestRace race({.type = RaceType::Obstacles, .runners = 2});
  race.AddPlayer("host", 2);
  WorldServer& world = race.Host();
  // The host's player has no world attached yet, so the race stands still.
  world.Advance(kStep, 1);
  EXPECT_EQ(world.RaceTime(), 0);

  struct JumpCounter final : HorseDisplay {
    void OnRunning() override { ++runs; }
    void OnTakeOff() override { ++jumps; }
    int runs = 0;
    int jumps = 0;
  } display;
  WatchingWorld client(race);
  RaceHorse& shown = *client.shown[0];
  shown.SetModel(&display);
  world.SetLocalClient(&client);
  world.SetTimeScale(2);
  // Runs until the host's first horse has landed behind its first obstacle. At scale 2 the host
  // covers two steps a round while the client is stepped once, so the client keeps up only if it
  // takes the scale from the state.
  while (world.Horse(0).NextObstacle() == 0 || world.Horse(0).runState == RunState::Jumping) {
    clock.Advance(20);
    world.Advance(kStep, 1);
    client.Step(kStep);
    ASSERT_NEAR(shown.motion.distance, world.Horse(0).motion.distance, 1);
  }
  EXPECT_EQ(client.NetState().TimeScale(), 2);
  EXPECT_NEAR(shown.motion.speed, world.Horse(0).motion.effectiveSpeed, 0.2f);
  EXPECT_EQ(display.runs, 1);
  EXPECT_EQ(display.jumps, 1);
  // The shown horse trails the host's, which has just landed, and is still in its jump. The counts
  // of one show that repeated states do not repeat the callbacks.
  EXPECT_EQ(shown.runState, RunState::Jumping);
}

TEST_F(Smoothing, NeverMovesAHorseBackAndStopsItWhenTheHostPauses) {
  TestRace race({.runners = 1});
  RaceHorse& sent = race.Host().Horse(0);
  WatchingWorld client(race);
  const HorseMotion& shown = client.shown[0]->motion;
  // The second state lies 10 m behind the first. The shown horse must wait at 1000 m instead of
  // going back to meet it.
  for (const float distance : {1000.0f, 990.0f}) {
    sent.SetNetState(distance, -2, 15, 0);
    client.NetState().Receive(PacketOf(*race.world));
    client.Advance(kStep, 10);
    EXPECT_EQ(shown.distance, 1000);
  }
  // The course sent from 990 m at 15 m/s reaches 1008 m in the 60 frames, or 1.2 s, since it
  // arrived, so by now the horse must be moving again.
  client.Advance(kStep, 50);
  EXPECT_GT(shown.distance, 1005);

  client.NetState().ApplyLocal({.rateFactorA = 0});
  client.Step(kStep);
  EXPECT_EQ(shown.speed, 0);
}

// A state that carries a horse on across the track does not carry the shown horse beyond the rail or the outer edge,
// neither while it is the only one nor between two, however long the next one takes.
TEST_F(Smoothing, KeepsAShownHorseOnTheTrackWhateverItsSpeedAcross) {
  for (const float speedAcross : {1.5f, -1.5f}) {
    TestRace race({.runners = 1});
    RaceHorse& sent = race.Host().Horse(0);
    WatchingWorld client(race);
    const HorseMotion& shown = client.shown[0]->motion;
    // Lateral positions run from 0 down to -33, and a horse keeps 0.35 m inside both ends. It is
    // sent 0.15 m short of the limit and would cross it after 0.1 s; the 100 frames last 2 s,
    // enough to carry it some 3 m across.
    const float edge = speedAcross > 0 ? -0.35f : 0.35f - 33;
    for (const float distance : {1000.0f, 1003.0f}) {
      sent.SetNetState(distance, edge - speedAcross * 0.1f, 15, speedAcross);
      client.NetState().Receive(PacketOf(*race.world));
      for (int frame = 0; frame < 100; ++frame) {
        client.Step(kStep);
        ASSERT_THAT(shown.lateral, testing::AllOf(testing::Ge(0.35f - 33), testing::Le(-0.35f))) << frame;
      }
    }
    EXPECT_FLOAT_EQ(shown.lateral, edge);
  }
}

TEST_F(Smoothing, BlendsTowardTheReceivedCourseAndCoastsWhenItIsStale) {
  TestRace race({.runners = 1});
  race.Host().Horse(0).SetNetState(1000, -2, 15, 0);
  WatchingWorld client(race);
  client.NetState().Receive(PacketOf(*race.world));
  ActorStateTiming& timing = client.NetState().Timing();
  // Fifty frames of 0.02 s now span exactly one interval. The smoother is called directly, not
  // through Step, so that the interval stays as set here.
  timing.smoothedInterval = 1.0f;
  RaceHorse& shown = *client.shown[0];
  shown.SetNetState(980, -2, 10, 0);
  const auto blend = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      client.smoother.Advance(timing, kStep, 1);
      client.smoother.Blend(client.Horse(0), shown);
      client.smoother.Commit(timing);
    }
  };
  blend(50);
  // The received course goes from 1000 m to 1015 m in that second, and the shown horse has to make
  // up the 20 m it was behind.
  EXPECT_NEAR(shown.motion.distance, 1015, 3);
  EXPECT_NEAR(shown.motion.trackSpeed, 15, 1);

  // A progress of two intervals makes the state stale. The horse then keeps its own speed, so one
  // second takes it on by just its trackSpeed.
  timing.progress = 2;
  const HorseMotion before = shown.motion;
  blend(50);
  EXPECT_NEAR(shown.motion.distance, before.distance + before.trackSpeed, 0.01f);
}

// Loses one state in five.
class LossyLink final : public RaceClient {
 public:
  explicit LossyLink(WatchingWorld& world) : world_(world) {}
  // Every fifth call hands out a state that nobody reads, which loses the packet written to it.
  // The tests also count states by these calls, so nothing but an arrival may call this.
  RaceNetState& NetState() override { return ++arrivals % 5 == 0 ? lost_ : world_.NetState(); }

  int arrivals = 0;

 private:
  WatchingWorld& world_;
  RaceNetState lost_;
};

// A host whose own player is there, and a guest, over UDP on the loopback interface.
struct NetworkedRace {
  NetworkedRace() {
    race.AddPlayer("host", 0);
    // Neither the keys nor their reverse are in the order of the grid.
    race.joins.entries.gridSlot.Set(2, 5);
    race.joins.entries.gridSlot.Set(5, 2);
    // The guest rides entry 2, which now starts from slot 5 and is therefore horse 4, as horses
    // count from 0. The slots are swapped before Host builds the world.
    guestKey = race.AddPlayer("guest", 2);
    race.Host().SetServerActor(&server);
    race.world->SetLocalClient(&hostView);
    race.world->SetBandwidth(56000, 1);
  }

  void Join() {
    guest.Connect("127.0.0.1", "guest");
    ASSERT_TRUE(network.PumpUntil([&] { return guest.IsConnected(); }));
  }

  // The actors refer to the race and the network, so those come first, and the guest needs the
  // port that the server has already been given.
  TestRace race{{.runners = 12, .distance = 1000}};
  TestNetwork network;
  RaceServerActor server{race, network.system, {.serverPort = FreeUdpPort()}};
  RaceClientActor guest{race, network.system, {.serverPort = server.GetPort(), .clientPort = FreeUdpPort()}};
  WatchingWorld hostView{race};
  int guestKey = 0;
};

TEST_F(Actors, GiveAGuestTheirHorseAndTakeItBackWhenTheyLeave) {
  NetworkedRace net;
  WorldServer& world = *net.race.world;
  // Logins are matched by case, so "Guest" is not the guest. The 6 bytes include the closing zero.
  EXPECT_FALSE(net.server.OnDatagram("127.0.0.1", 9, AsBytes("Guest", 6)));
  world.Advance(kStep, 1);
  EXPECT_EQ(world.RaceTime(), 0);

  net.Join();
  EXPECT_TRUE(log_.Contains("Player 2 take control of horse 4."));
  // Entry 5 bears the number of the guest's slot but is not the guest's. Giving it a player shows
  // that leaving clears entry 2, found through the grid, and not the entry whose key equals the
  // slot.
  net.race.joins.entries.player.Set(5, 7);
  net.server.RemoveClient(net.guestKey);
  EXPECT_FALSE(world.Horse(4).IsPlayerControlled());
  EXPECT_EQ(net.race.joins.entries.player[2], 0);
  EXPECT_EQ(net.race.joins.entries.player[5], 7);
  world.Advance(kStep, 1);
  EXPECT_EQ(world.RaceTime(), kStep);

  net.Join();
  // Leaving gave up the entry, so the same login now comes back without a horse.
  EXPECT_TRUE(log_.Contains("Player 2 spectator."));
}

TEST_F(Actors, TakeALoginOnlyFromItsPlayersAddress) {
  NetworkedRace net;
  net.race.joins.players.address.Set(net.guestKey, "127.0.0.1");
  EXPECT_FALSE(net.server.OnDatagram("127.0.0.2", 9, AsBytes("guest", 6)));
  net.Join();
}

TEST_F(Actors, WaitForAPlayerWhoIsLoadingThoughAnotherHasComeAndGone) {
  NetworkedRace net;
  const int late = net.race.AddPlayer("late", 3);
  net.Join();
  net.server.RemoveClient(net.guestKey);
  net.race.joins.players.Delete(net.guestKey);
  // One player has joined and one is still expected, so a mere count of arrivals would start the
  // race here. It must wait for the player who is still missing.
  net.race.world->Advance(kStep, 1);
  EXPECT_EQ(net.race.world->RaceTime(), 0);

  net.race.joins.players.Delete(late);
  net.race.world->Advance(kStep, 1);
  EXPECT_EQ(net.race.world->RaceTime(), kStep);
}

TEST_F(Actors, KeepTheShownHorsesNearTheTrueOnesThoughStatesAreLost) {
  platform::ManualClock clock(1000);
  NetworkedRace net;
  WorldServer& world = *net.race.world;
  WatchingWorld view(net.race);
  LossyLink link(view);
  net.race.client = &link;
  net.Join();
  // The guest's horse has no jockey of the computer's and gets no orders in this test, so it is
  // given a speed to run at.
  world.Horse(4).SetDesiredSpeed(16);

  for (int step = 1; world.State() != RaceState::Finished; ++step) {
    clock.Advance(20);
    world.Advance(kStep, 1);
    // One state comes with joining and one more after each full sending interval. With 3 steps
    // between sends, step 7 waits for 1 + 7 / 3 = 3 arrivals, lost ones included, so a slow
    // loopback cannot change what the view has received.
    ASSERT_TRUE(net.network.PumpUntil([&] { return link.arrivals == 1 + step / world.StepsBetweenSends(); }));
    view.Step(kStep);
    for (int i = 0; i < world.HorseCount(); ++i) {
      const HorseMotion& shown = view.shown[i]->motion;
      const HorseMotion& real = world.Horse(i).motion;
      ASSERT_GE(shown.stepDistance, 0);
      // Once a horse has run 10 m, each frame must move it more than 0.05 m, or 2.5 m/s: a lost
      // state may not make it stall.
      ASSERT_TRUE(world.Horse(i).GetDistanceRun() < 10 || shown.stepDistance > 0.05f) << step;
      ASSERT_NEAR(shown.distance, real.distance, 2.5f) << step;
      ASSERT_NEAR(shown.lateral, real.lateral, 1.5f) << step;
    }
  }
}

}  // namespace

/*
 * Takes a GameServer through the life of a live race: creation, stepping or simulating, settling
 * and removal. Most tests use the one Machine that the fixture inherits, change its database
 * before the race is created, and then read the result from the server, the database or the
 * recorded messages. The last test joins a second Machine to it over the loopback network.
 */
#include "game/game_server.h"
#include "race/replication/race_actors.h"
#include "script/natives/environment_lib.h"
#include "tests/race/race_helpers.h"
#include "tests/support/network_fixture.h"

namespace {

constexpr int kPurse = 10000;

// One machine's game server, with a short race entered. Player 1 rides the first horse.
struct Machine {
  Machine() {
    BindEmptyGameDatabase(databases, joins);
    EnterRace(joins, {.runners = 4, .distance = 1000});
    joins.calendar.purse.Set(1, kPurse);
    joins.entries.player.Set(1, joins.players.Add());
  }

  // Sorted by place, the first entry is the winner's, whichever horse that was.
  int PrizeOfWinner() const { return joins.entries.gains[SortedBy(joins.entries.All(), joins.entries.place).front()]; }

  // The order of the members matters: the server holds on to the databases, the environment and
  // the recorder, so they are built before it and destroyed after it, and joins can be bound only
  // once the server exists.
  ScratchDirectory directory;
  TestNetwork network;
  DatabaseManager databases;
  EnvironmentLib environment{16};
  MessageRecorder root;
  GameServer server{databases, environment, [this](const VM_CMessage& message) { root.SendGuiMessage(message); }};
  GameJoins& joins = server.Joins();
};

class LiveRaces : public RaceTest, protected Machine {};

TEST_F(LiveRaces, DoNothingUntilCreated) {
  server.StepRace(kStep, 1);
  server.SimulateRace(true, kStep, true);
  server.FinishRace();
  server.ConnectPlayer(1, nullptr);
  server.RemoveClient(1);
  // A speed set without a race is not kept for later: it still reads 0 below.
  server.SetGameSpeed(2);
  EXPECT_EQ(server.GetGameSpeed(), 0);
  EXPECT_EQ(server.GetHostedHorse(0), nullptr);
  EXPECT_EQ(root.Names(), "");
}

TEST_F(LiveRaces, AreCreatedOnceRunHeadlessAndSettled) {
  server.CreateLiveRace(true);
  server.SetGameSpeed(2);
  // A second creation leaves the running race as it is, which the speed set just before it shows.
  server.CreateLiveRace(true);
  EXPECT_EQ(server.GetGameSpeed(), 2);
  // Four runners are horses 0 to 3, so 4 is the first index past the end.
  EXPECT_EQ(server.GetHostedHorse(4), nullptr);

  server.SimulateRace(true, kStep, true);
  EXPECT_EQ(root.Names(), "RaceFinished ");
  EXPECT_EQ(PrizeOfWinner(), kPurse / 2);
  EXPECT_EQ(server.GetServerWorld(), nullptr);
}

TEST_F(LiveRaces, AreGivenUpAtTheTimeLimit) {
  joins.meetingRaces.windX.Set(1, 1000);
  server.CreateLiveRace(true);
  server.SimulateRace(false, 0.2f, true);
  EXPECT_FALSE(server.IsHostedRaceOver());
  // The steps are 0.2 s long, so the timer may pass the limit by up to one of them; 0.3 allows for
  // that.
  EXPECT_NEAR(server.GetServerWorld()->StateTimer(), kRaceTimeLimit, 0.3f);
}

TEST_F(LiveRaces, PayNothingWithoutATrack) {
  joins.tracks.mesh.Set(1, "missing.msh");
  server.CreateLiveRace(true);
  EXPECT_TRUE(server.IsHostedRaceOver());
  server.FinishRace();
  EXPECT_EQ(root.Names(), "RaceFinished ");
  // The finish is still announced, but a race that could not be run does not count in the horse's
  // record.
  EXPECT_EQ(joins.horses.racesRun[1], 0);
}

// The handler runs inside SimulateRace and destroys the very race being simulated, so the server
// must not touch that race once the message is sent. In the second round it must also leave alone
// the new race that the handler has put in its place.
TEST_F(LiveRaces, MayBeStoppedAndReplacedByTheHandlerOfTheirFinish) {
  for (const bool startsAnother : {false, true}) {
    root.handler = [&](const VM_CMessage&) {
      server.DestroyLiveRace();
      if (startsAnother) server.CreateLiveRace(true);
    };
    server.CreateLiveRace(true);
    server.SimulateRace(true, 0.2f, true);
    EXPECT_EQ(server.GetServerWorld() != nullptr, startsAnother);
  }
}

TEST_F(LiveRaces, LetGoOfAClientWorldThatIsDeleted) {
  server.CreateLiveRace(true);
  auto view = std::make_unique<WatchingWorld>(server.GetRaceSetup(), server);
  server.SetClientRaceWorld(*view);
  server.ConnectPlayer(1, nullptr);
  server.StepRace(kStep, 1);
  EXPECT_FALSE(view->NetState().IsFirstPending());

  // The server was given only a reference to the view, so it has to notice the deletion by itself
  // before the next step.
  view.reset();
  server.StepRace(kStep, 1);
  EXPECT_EQ(server.GetClientRaceWorld(), nullptr);
  EXPECT_EQ(server.GetServerWorld()->RaceTime(), kStep);
}

TEST_F(LiveRaces, GiveTheComputerTheHorseOfAPlayerWhoLeavesWhileLoading) {
  server.SetNetwork(network.system, {.serverPort = FreeUdpPort()});
  server.CreateLiveRace(true);
  ASSERT_TRUE(server.GetHostedHorse(0)->IsPlayerControlled());
  server.RemoveClient(1);
  EXPECT_FALSE(server.GetHostedHorse(0)->IsPlayerControlled());
}

TEST_F(LiveRaces, ReachAJoiningMachine) {
  Machine guest;
  // Both machines get the same two ports, which must differ from each other because both actors
  // run on one computer.
  const ActorSettings ports = {.serverPort = FreeUdpPort(), .clientPort = FreeUdpPort()};
  joins.players.login.Set(1, "guest");
  // Each machine has a database of its own, so the login has to be entered in both for the host to
  // know the guest.
  guest.joins.players.login.Set(1, "guest");
  server.SetNetwork(network.system, ports);
  guest.server.SetNetwork(network.system, ports);
  const Net_CClient& connection = network.Connect(network.Listen(nullptr), nullptr);
  ASSERT_TRUE(network.PumpUntil([&] { return connection.IsConnected(); }));

  server.CreateLiveRace(true);
  guest.server.CreateLiveRace(false);
  EXPECT_FALSE(guest.server.IsHost());
  WatchingWorld view(guest.server.GetRaceSetup(), guest.server);
  guest.server.SetClientRaceWorld(view);
  guest.server.ConnectPlayer(1, &connection);
  ASSERT_TRUE(network.PumpUntil([&] { return guest.server.GetClientActor()->IsConnected(); }));
  // One step makes the host send a state; the view is worth comparing only after that first state
  // has arrived.
  server.StepRace(kStep, 1);
  ASSERT_TRUE(network.PumpUntil([&] { return !view.NetState().IsFirstPending(); }));
  EXPECT_EQ(view.Horse(3).motion.lateral, server.GetHostedHorse(3)->motion.lateral);

  server.RemoveClient(1);
  EXPECT_FALSE(server.GetHostedHorse(0)->IsPlayerControlled());
}

}  // namespace

/*
 * Plays whole games on one machine between a host and a guest, each a process of its own driven by
 * clicks, keys and the text it shows. Where the system allows it they run in a private network,
 * entered by putting launcher before each command; otherwise they use the machine's ports, which
 * are checked before a test and watched during its waits. Some tests add a rival for the race port
 * or a hostile guest.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <map>
#include <stdexcept>

#include "actors/actor_settings.h"
#include "core/bytes.h"
#include "platform/files.h"
#include "platform/socket.h"
#include "tests/play/harness/cup_steps.h"
#include "tests/play/harness/port_owners.h"
#include "tests/play/harness/private_network.h"
#include "tests/support/project_paths.h"

namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr uint16_t kGamePort = 3032;
const ActorSettings kRacePorts;
// The first field tells TCP from UDP: the game's port is needed for both, the race ports for UDP
// alone. kRacePorts must stay above this list, which reads it while being initialized.
const std::vector<NeededPort> kNeededPorts = {
    {true, kGamePort}, {false, kGamePort}, {false, kRacePorts.serverPort}, {false, kRacePorts.clientPort}};

// Of the ports that a host and a guest on this machine need, the first that another program holds.
std::optional<std::string> TakenPort() {
  const std::shared_ptr<platform::Socket> stream = platform::Socket::OpenStream();
  // Without address reuse, connections of an earlier run that are still closing could make the
  // port look taken.
  if (!stream || !stream->AllowAddressReuse() || !stream->Bind(kGamePort)) return "TCP " + std::to_string(kGamePort);
  for (const uint16_t port : {kGamePort, kRacePorts.serverPort, kRacePorts.clientPort}) {
    const std::shared_ptr<platform::Socket> datagrams = platform::Socket::OpenDatagram();
    if (!datagrams || !datagrams->Bind(port)) return "UDP " + std::to_string(port);
  }
  return std::nullopt;
}

// Two games on one machine.
class Loopback : public testing::Test {
 protected:
  Loopback() {
    if (PrivateNetwork::IsAvailable()) launcher = network.emplace().Launcher();
    ShortenCups(host);
    // A text returned here ends the player's wait with an exception; an empty one lets it go on.
    for (Player* player : both) player->WatchFor([this] { return PortTakenFromTheGames(); });
  }

  // Without a network of their own the games share the machine's ports, and would wait in vain for one that is taken.
  void SetUp() override {
    if (network) return;
    if (const std::optional<std::string> taken = TakenPort()) {
      GTEST_FAIL() << "Port " << *taken
                   << " of this machine is taken, and the games cannot have a network of their own";
    }
  }

  ~Loopback() override {
    for (const Player* player : both) {
      EXPECT_THAT(player->Complaints(), IsEmpty());
      // The password that the host sets must appear neither in what a game prints nor in its
      // database.
      EXPECT_THAT(player->Output() + player->ReadFile("Database/Local.zdb"), Not(HasSubstr("secret")));
    }
  }

  void BeginHosting() {
    host.Begin({"-host", "-login", "Anna", "-password", "secret", "-mode", "2"}, launcher);
    host.WaitForScreen("lobby");
  }

  void ExpectGuestToBeTold(const std::string& text) {
    guest.WaitForText(text);
    guest.Click("OK");
    guest.WaitForScreen("network");
  }

  // Another program on the host's machine, which takes no part in the game.
  void TakeRacePort() {
    // Started through the launcher too, so that it holds the port in the same network as the
    // games.
    std::vector<std::string> command = launcher;
    command.insert(command.end(), {HOLD_PORT, std::to_string(kRacePorts.serverPort)});
    holder.emplace(command, host.Path("."), host.Path("holder.txt"));
    // The holder writes one line whether it got the port or not, and the newline shows that the
    // line is whole.
    host.WaitUntil("the holder to hold", [&] { return host.ReadFile("holder.txt").ends_with('\n'); });
    if (!host.ReadFile("holder.txt").starts_with("holding")) throw std::runtime_error(host.ReadFile("holder.txt"));
  }

  // A port may be taken after SetUp looked, by another copy of the game for one: the games would wait for it in vain.
  std::string PortTakenFromTheGames() const {
    std::vector<pid_t> ours;
    for (const Player* player : both) {
      if (const std::optional<pid_t> id = player->ProcessId()) ours.push_back(*id);
    }
    // A holder that TakeRacePort started is not a stranger, and must not end the waits of the
    // tests that want it there.
    if (holder) ours.push_back(holder->Id());
    if (ours.empty()) return "";
    const std::optional<ForeignSocket> taken = PortHeldByAnother(kNeededPorts, ours.front(), ours);
    if (!taken) return "";
    const auto now = std::chrono::steady_clock::now();
    // try_emplace keeps the time of the first sight. A socket first seen at 0 s is passed over at
    // 1.5 s and reported from 2 s on; another inode begins a count of its own.
    const auto seen = foreignSince.try_emplace(taken->inode, now).first;
    if (now - seen->second < kForeignForGood) return "";
    return "port " + taken->port.Name() + " of this machine was taken by another program";
  }

  // Longer than a socket that a game has closed lingers, and far shorter than a wait.
  static constexpr std::chrono::seconds kForeignForGood{2};
  mutable std::map<std::string, std::chrono::steady_clock::time_point> foreignSince;

  // Declared before the players and the holder, so that it is destroyed after them.
  std::optional<PrivateNetwork> network;
  std::vector<std::string> launcher;
  Player host{{640, 480}};
  Player guest{{640, 480}};
  const std::vector<Player*> both = {&host, &guest};
  std::optional<ChildProcess> holder;
};

TEST_F(Loopback, AGuestIsToldWhyTheyCannotPlay) {
  // ANNA differs from the host's Anna in case alone and is refused as the same name, but not
  // before the password is right.
  guest.Begin({"-join", "127.0.0.1", "-login", "ANNA", "-password", "guess"}, launcher);
  ExpectGuestToBeTold("No game answers");
  BeginHosting();
  guest.Click("Join");
  ExpectGuestToBeTold("not the password");
  guest.Fill("password", "secret");
  EXPECT_THAT(guest.Look().AllText(), Not(HasSubstr("secret")));
  guest.Click("Join");
  ExpectGuestToBeTold("has that name already");

  guest.Fill("login", "Bert");
  guest.Click("Join");
  AllPress({&guest}, "Ready", "waiting");
  host.Click("Sulky Cup");
  // The host's change of cup brings the guest back from waiting to the lobby, so Ready has to be
  // pressed again.
  guest.WaitForScreen("lobby");
  guest.Click("Ready");
  host.Click("Start");
  guest.WaitForScreen("race card");
  guest.PressKey("Escape");
  guest.Click("Yes");
  guest.Click("Join");
  ExpectGuestToBeTold("has begun");

  host.PressKey("Escape");
  host.Click("Yes");
  host.Click("Host a game");
  host.WaitForScreen("lobby");
  guest.Click("Join");
  guest.WaitFor("Ready");
  // A killed host cannot say goodbye, so the guest has to notice the loss by itself.
  host.Kill();
  ExpectGuestToBeTold("The host has left");
}

TEST_F(Loopback, HostAndGuestFinishACupAndAgreeOnEverything) {
  BeginHosting();
  guest.Begin({"-join", "127.0.0.1", "-login", "Bert", "-password", "secret"}, launcher);
  guest.Click("Night Ferry");
  // Makes sure that the choice has reached the host before the game is started.
  host.WaitUntil("the guest's choice", [&] { return ValueBeside(host, "Bert") == "Night Ferry"; });
  guest.Click("Ready");
  host.Click("Start");

  // The guest backs their own horse, and then holds it to a walk.
  guest.Click("Place the bet");
  guest.WaitForText("My bets (1)");
  host.WaitForText("My bets (0)");
  AllPress(both, "Ride", "race");
  guest.Send("key --delay 1 --repeat 60 --repeat-delay 1 Down");
  ExpectSameOutcome(both, {"Anna", "Bert"});
  EXPECT_THAT(RowsOf(guest, "standings").back(), HasSubstr("Night Ferry|Bert|0|0|"));
  // The horse they backed came last, so the stake is lost. The pattern leaves the amount open
  // between €4,000 and €4,999.
  EXPECT_THAT(ValueBeside(host, "Bert"), ContainsRegex("^€4,[0-9]{3}$"));

  AllPress(both, "Next race", "race card");
  guest.WaitForText("My bets (0)");
  AllPress(both, "Ride", "race");
  ExpectSameOutcome(both, {"Anna", "Bert"});
  guest.WaitForText("Cup winner");

  AllPress(both, "Another cup", "lobby");
  guest.WaitForText("Hedgerow Cup");
  guest.PressKey("alt+F4");
  EXPECT_EQ(guest.WaitForExit(), 0);
  host.WaitForText("Waiting for players");
  host.PressKey("alt+F4");
  EXPECT_EQ(host.WaitForExit(), 0);
}

TEST_F(Loopback, AHostIsToldAtOnceThatAnotherProgramHoldsTheRacePort) {
  TakeRacePort();
  host.Begin({"-host", "-login", "Anna"}, launcher);
  host.WaitForText("UDP port 3033, through which the races reach the other players, cannot be opened");
  // The host must hear of it before the lobby opens, not when the first race is due.
  EXPECT_THAT(host.Output(), Not(HasSubstr("screen: lobby")));
  host.Click("OK");
  holder.reset();
  host.Click("Host a game");
  host.WaitForScreen("lobby");
}

// The host has its race port when it opens the game, and has lost it by the time of the race.
TEST_F(Loopback, AGuestThatHearsNothingFromTheRacePortMayLeave) {
  BeginHosting();
  guest.Begin({"-join", "127.0.0.1", "-login", "Bert", "-password", "secret"}, launcher);
  guest.Click("Ready");
  // This succeeds because a host in the lobby does not keep the race port bound; otherwise
  // TakeRacePort would throw.
  TakeRacePort();
  host.Click("Start");
  AllPress(both, "Ride", "race");
  guest.WaitForText("No answer comes from the host's race port, UDP 3033.");
  EXPECT_THAT(guest.Output(), Not(HasSubstr("Successfull handshake")));
  guest.Click("Yes");
  guest.WaitForScreen("network");
  host.WaitForText("Bert has left the game");
  host.WaitForScreen("results");
}

// Another program, which the test did not start, takes the race port once the games are in the lobby.
TEST_F(Loopback, WaitingEndsAtOnceAndNamesAPortThatAnotherProgramTook) {
  BeginHosting();
  guest.Begin({"-join", "127.0.0.1", "-login", "Bert", "-password", "secret"}, launcher);
  guest.Click("Ready");
  // Telling who holds a port needs the games' open files to be visible; without that the watch
  // could not name the stranger.
  if (!CanSeeFilesOf(host.ProcessId().value_or(0))) GTEST_SKIP() << "the games' sockets are hidden from this user";
  std::vector<std::string> command = launcher;
  command.insert(command.end(), {HOLD_PORT, std::to_string(kRacePorts.serverPort)});
  // Kept out of holder, whose process counts as one of ours, so that the watch takes this one for
  // a stranger.
  const ChildProcess other(command, host.Path("."), host.Path("other.txt"));
  ASSERT_TRUE(Eventually([&] { return host.ReadFile("other.txt").starts_with("holding"); }));
  try {
    // Which of these waits is cut short depends on when the two seconds are up, so all of them
    // stand inside the try.
    host.Click("Start");
    AllPress(both, "Ride", "race");
    ExpectSameOutcome(both, {"Anna", "Bert"});
    ADD_FAILURE() << "the race was run without its port";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), HasSubstr("port UDP 3033 of this machine was taken by another program"));
  }
}

TEST_F(Loopback, TheHostBelievesNothingThatAnIntruderTellsIt) {
  BeginHosting();
  const Bytes intruder = platform::ReadFile(SourcePath("tests/online/intruder.znd")).value_or(Bytes());
  guest.AddScript(std::string(AsText(intruder)), "Intrude();");
  guest.Start({}, launcher);
  for (const char* answer : {"refused with 1", "refused with 2", "refused with 3", "refused with 5", "as number 6"})
    guest.WaitUntil(answer, [&] { return guest.Output().find(answer) != std::string::npos; });

  // Its last word is a fair one.
  host.WaitForText("Imperator");
  // The intruder's last message is on the screen by now, so the earlier ones have been dealt with
  // and the absence of their names means something.
  const View lobby = host.Look();
  EXPECT_EQ(lobby.screen, "lobby");
  EXPECT_EQ(ValueBeside(host, "Anna"), "Tidewater");
  EXPECT_THAT(lobby.AllText(), AllOf(Not(HasSubstr("Forged")), Not(HasSubstr("Guesser")), Not(HasSubstr("Twice")),
                                     Not(HasSubstr("Bel Esprit")), Not(ContainsRegex("Seat . Tidewater"))));
}

}  // namespace

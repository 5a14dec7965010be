/*
 * Plays a cup between four game processes, each in its own network namespace, joined by a bridge
 * in a hub namespace. Meanwhile datagrams are lost, a fifth machine sends rubbish, one player is
 * killed, one never completes a handshake and one loses the cable. The players who remain must
 * still agree on the outcome.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <deque>
#include <random>

#include "core/bytes.h"
#include "core/log.h"
#include "tests/play/harness/cup_steps.h"
#include "tests/play/harness/private_network.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// A machine on the switch, at 10.0.0.n. It loses a tenth of the datagrams that reach it.
class Machine : public PrivateNetwork {
 public:
  // The base class comes first because the cable's far end is moved into this namespace by its Id.
  // Only then can the address be set on wire and the filter be hooked to input.
  Machine(const PrivateNetwork& hub, int n) : PrivateNetwork(&hub) {
    hub.Run(FormatText("ip link add port%d master switch up type veth peer name wire netns %s", n, Id().c_str()));
    Run(FormatText("ip address add 10.0.0.%d/24 dev wire; ip link set wire up; ip route add default dev wire", n));
    Run("nft 'add table ip wire; add chain ip wire in { type filter hook input priority 0; }'");
    Drop("meta l4proto udp numgen random mod 10 0");
  }

  // Rules are appended, so the random loss stays in force beside later ones. The counter lets a
  // test see whether a rule ever matched.
  void Drop(const std::string& packets) const { Run("nft 'add rule ip wire in " + packets + " counter drop'"); }
};

class Lan : public testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateNetwork::IsAvailable()) GTEST_SKIP() << "network namespaces are forbidden here";
    hub.emplace().Run("ip link add switch up type bridge");
    for (int n = 1; n <= 5; ++n) machines.emplace_back(*hub, n);
  }

  // Noise, noise that begins like each kind of frame, and the players' own logins, to all of the host's ports.
  void SendRubbish() {
    // The fixed seed gives the same noise on every run.
    std::mt19937 random(1);
    std::string noise(60000, 0);
    for (char& c : noise) c = static_cast<char>(random());
    anna.WriteFile("noise", noise);
    // Ignoring PIPE and adding || true keep the script going when the host hangs up. Each sample
    // is gathered in a file first, so that cat sends it in one write and thus as one datagram; the
    // noise in it grows from 13 to 1300 bytes.
    machines.back().Run("noise=" + anna.Path("noise") + R"(
      trap '' PIPE
      for round in 1 2 3 4 5 6 7 8 9 10; do
        for start in '' '\xff\xff\x40\0\0\0' '\xfe\xff\0\0\x10\0' 'Anna\0' 'Bert\0'; do
          for port in tcp/10.0.0.1/3032 udp/10.0.0.1/3032 udp/10.0.0.1/3033 udp/10.0.0.2/3034; do
            printf "$start" >/dev/$port || true
            { printf "$start"; tail -c $((round * round * 13)) $noise; } >sample
            cat sample >/dev/$port || true
          done
        done
      done
      cat $noise >/dev/tcp/10.0.0.1/3032 || true)");
  }

  // Filled only once namespaces are known to be available. Declared before the machines, it
  // outlives them.
  std::optional<PrivateNetwork> hub;
  // The last is a stranger's.
  std::deque<Machine> machines;
  // Declared last and so destroyed first, while the networks they run in still exist.
  Player anna{{640, 480}}, bert{{640, 480}}, cleo{{640, 480}}, dirk{{640, 480}};
};

TEST_F(Lan, ACupGoesOnThroughLossRubbishAndDepartures) {
  ShortenCups(anna);
  anna.Begin({"-host", "-login", "Anna", "-mode", "2"}, machines[0].Launcher());
  anna.WaitForScreen("lobby");
  bert.Begin({}, machines[1].Launcher());
  // Bert joins through the menus, Cleo and Dirk by command line, so both ways in are covered.
  bert.Click("Network game");
  bert.Fill("login", "Bert");
  bert.DoubleClick("10.0.0.1");
  cleo.Begin({"-join", "10.0.0.1", "-login", "Cleo"}, machines[2].Launcher());
  dirk.Begin({"-join", "10.0.0.1", "-login", "Dirk"}, machines[3].Launcher());
  for (Player* guest : {&bert, &cleo, &dirk}) guest->WaitFor("Ready");
  SendRubbish();
  AllPress({&bert, &cleo, &dirk}, "Ready", "waiting");
  anna.Click("Start");

  for (Player* player : {&anna, &bert, &cleo, &dirk}) {
    player->Click("Place the bet");
    player->WaitForText("My bets (1)");
  }
  AllPress({&anna, &bert, &cleo, &dirk}, "Ride", "race");
  // Dirk is killed only after all handshakes are done, so he drops out of a running race and not
  // out of its start.
  for (Player* guest : {&bert, &cleo, &dirk}) guest->WaitForOutput("Successfull handshake");
  dirk.Kill();
  SendRubbish();
  anna.WaitForOutput("lose control of horse");
  ExpectSameOutcome({&anna, &bert, &cleo}, {"Anna", "Bert", "Cleo"});
  EXPECT_THAT(anna.Output(), HasSubstr("user Bert not identified"));
  EXPECT_THAT(bert.Look().AllText(), Not(HasSubstr("Dirk")));

  // Cleo's handshake never arrives, so the race is still waiting for her when she goes.
  machines[0].Drop("ip saddr 10.0.0.3 udp dport 3033");
  AllPress({&anna, &bert, &cleo}, "Next race", "race card");
  AllPress({&anna, &bert, &cleo}, "Ride", "race");
  cleo.WaitForText("The race does not get through");
  anna.WaitForOutput("lose control of horse");
  ExpectSameOutcome({&anna, &bert}, {"Anna", "Bert"});
  bert.WaitForText("Cup winner");
  // A count of zero would mean that Bert's machine had lost nothing and the cup had not been
  // tested against loss.
  EXPECT_THAT(machines[1].Run("nft list ruleset"), Not(HasSubstr("packets 0 ")));

  // With the cable out, nothing tells either side but the silence.
  hub->Run("ip link set port2 down");
  bert.WaitForText("The host has left");
  // By his name itself: a jockey's name may begin with it.
  anna.WaitUntil("Bert to be missed", [&] {
    return std::ranges::none_of(anna.Look().texts, [](const Sight& text) { return text.label == "Bert"; });
  });
  // Dirk is left out, having been killed in mid-race.
  for (const Player* player : {&anna, &bert, &cleo}) EXPECT_THAT(player->Complaints(), IsEmpty());
}

}  // namespace

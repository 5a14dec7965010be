/*
 * Runs whole races shared between a host and its guests in one process, and measures the traffic
 * and how far the guest's picture lags behind. SharedRace connects the guests one by one and then
 * drives the clock, the host's world, the network and the first guest's view together. ShareRace
 * plays it to the finish and compares the two views after each frame.
 */
#include <benchmark/benchmark.h>

#include <deque>

#include "platform/clock.h"
#include "race/replication/race_actors.h"
#include "tests/race/race_helpers.h"
#include "tests/support/network_fixture.h"

namespace {

// What the scripts ask for.
constexpr int kBauds = 1000000;
// 20 bytes of IPv4 header and 8 of UDP header.
constexpr int kUdpAndIpHeaders = 28;

// Only takes its turn.
class IdleGuest final : public ActorClient {
 public:
  using ActorClient::ActorClient;

 private:
  void OnActorData(uint32_t /*firstWord*/, ByteView /*data*/) override {}
};

// Twenty horses, hosted for some guests over the loopback interface. The first guest shows the race.
struct SharedRace {
  explicit SharedRace(int guests) {
    race.AddPlayer("host", 0);
    for (int i = 0; i < guests; ++i) {
      const std::string login = "guest" + std::to_string(i);
      race.AddPlayer(login, 0);
      // Guest 0 is the watcher, whose view is compared with the host's. The others are made on the
      // spot and just load the server.
      clients.push_back(i == 0 ? static_cast<ActorClient*>(&watcher) : &idlers.emplace_back(network.system, Ports()));
      clients.back()->Connect("127.0.0.1", login);
      if (!network.PumpUntil([&] { return clients.back()->IsConnected(); })) throw std::runtime_error("no handshake");
    }
    race.Host().SetServerActor(&server);
    race.world->SetLocalClient(&hostView.emplace(race));
    race.world->SetBandwidth(kBauds, guests);
    race.client = &guestView.emplace(race);
  }

  ActorSettings Ports() const { return {.serverPort = server.GetPort(), .clientPort = FreeUdpPort()}; }

  void Frame(int steps) {
    // A step is 20 ms, so the two steps that ShareRace asks for make a frame of 40 ms. The host
    // moves first, then the network delivers, and the guest moves last.
    clock.Advance(20 * steps);
    race.world->Advance(kStep, steps);
    network.Pump();
    guestView->Step(kStep * static_cast<float>(steps));
  }

  platform::ManualClock clock{1000};
  TestRace race{{.runners = kMaxRunners}};
  TestNetwork network;
  RaceServerActor server{race, network.system, {.serverPort = FreeUdpPort()}};
  // Ports() reads the server's port, so the server must be declared before this.
  RaceClientActor watcher{race, network.system, Ports()};
  // A deque, because clients keeps pointers to its elements while more are added.
  std::deque<IdleGuest> idlers;
  std::vector<ActorClient*> clients;
  std::optional<WatchingWorld> hostView;
  std::optional<WatchingWorld> guestView;
};

// The trail is in metres, at 25 frames a second on both machines and before any delay of the network's own.
void ShareRace(benchmark::State& state) {
  const LogCapture log;
  for (auto _ : state) {
    SharedRace shared(static_cast<int>(state.range(0)));
    const WorldServer& world = *shared.race.world;
    double trailSum = 0;
    double worstTrail = 0;
    int samples = 0;
    while (world.State() != RaceState::Finished) {
      shared.Frame(2);
      for (int i = 0; world.State() == RaceState::Running && i < world.HorseCount(); ++i, ++samples) {
        // Positive when the guest shows the horse behind its place on the host. The worst trail
        // uses the absolute value, so a horse shown too far ahead counts as well.
        const double trail = world.Horse(i).motion.distance - shared.guestView->shown[i]->motion.distance;
        trailSum += trail;
        worstTrail = std::max(worstTrail, std::abs(trail));
      }
    }
    const NetStatistics& heard = shared.watcher.Statistics();
    const double seconds = world.RaceTime();
    // What the first guest alone received, with headers added for each message: ten messages of
    // 100 bytes in all count as 100 + 280 = 380 bytes.
    state.counters["bytes_a_second"] =
        (heard.bytesReceived.total + kUdpAndIpHeaders * heard.messagesReceived.total) / seconds;
    state.counters["states_a_second"] = heard.messagesReceived.total / seconds;
    state.counters["mean_trail"] = trailSum / samples;
    state.counters["worst_trail"] = worstTrail;
  }
}
BENCHMARK(ShareRace)->ArgName("guests")->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

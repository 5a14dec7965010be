#include <benchmark/benchmark.h>

#include "tests/support/log_capture.h"
#include "tests/support/race_fixture.h"

namespace {

// Twenty horses over 2,400 m. The counter is the seconds of racing for each second of work.
void RunHeadlessRace(benchmark::State& state) {
  const LogCapture log;
  TestRace race({.type = static_cast<RaceType>(state.range(0)), .runners = kMaxRunners});
  double secondsRaced = 0;
  for (auto _ : state) {
    WorldServer& world = race.Host();
    world.RunOffline(0.02f);
    secondsRaced += world.RaceTime();
  }
  state.counters["times_real_time"] = benchmark::Counter(secondsRaced, benchmark::Counter::kIsRate);
}
BENCHMARK(RunHeadlessRace)->ArgName("type")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace

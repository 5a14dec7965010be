#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include "tests/support/log_capture.h"
#include "tests/support/recording_driver.h"
#include "tests/support/recording_sound.h"
#include "tests/support/test_device.h"
#include "tests/support/watched_race.h"

namespace {

constexpr Viewport kScreen = {.width = 1024, .height = 768};
constexpr RaceTerms kGallop = {.runners = kMaxRunners, .track = 15};
constexpr RaceTerms kTrotInRain = {.type = RaceType::HarnessTrot, .runners = kMaxRunners, .track = 10, .weather = 0.8f};
constexpr int kFramesOfARace = 300;
constexpr double kMebibyte = 1024 * 1024;

// Half a second on, following the last horse, which has the whole field in view.
void GoOn(WatchedRace& race) {
  race.RunFor(0.5f);
  race.view->SetCameraFocus(0, race.view->Ranking().Order().back()->entry.index);
}

// Frames from all round the course, each drawn to the end and presented.
void RaceFrame(benchmark::State& state, const RaceTerms& terms) {
  const LogCapture log;
  TestDevice device(kScreen.width, kScreen.height);
  WatchedRace race(device.Renderer(), terms, kScreen);
  race.Start();
  race.RunFor(10);
  for (auto _ : state) {
    state.PauseTiming();
    GoOn(race);
    state.ResumeTiming();
    race.Step();
    race.Draw();
    device.Renderer().SendCommand(DisplayCommand::Present);
    device.Capture();
  }
  state.counters["frames_a_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(RaceFrame, Gallop, kGallop)
    ->Iterations(kFramesOfARace)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RaceFrame, TrotInRain, kTrotInRain)
    ->Iterations(kFramesOfARace)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The same up to the renderer's door: simulation, smoothing, animation, sound, culling and the display lists.
void RaceFrameWithoutDevice(benchmark::State& state) {
  const LogCapture log;
  RecordingDriver driver;
  RecordingSound sound;
  WatchedRace race(driver, kGallop, kScreen);
  race.Start(&sound);
  race.RunFor(10);
  double triangles = 0;
  double draws = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GoOn(race);
    driver.commands.clear();
    driver.draws.clear();
    state.ResumeTiming();
    race.Step();
    race.Draw();
    for (const RecordingDriver::Draw& draw : driver.draws) triangles += draw.primitive->triangleCount;
    draws += static_cast<double>(driver.draws.size());
  }
  state.counters["triangles"] = benchmark::Counter(triangles, benchmark::Counter::kAvgIterations);
  state.counters["draws"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
}
BENCHMARK(RaceFrameWithoutDevice)->Iterations(kFramesOfARace)->Unit(benchmark::kMillisecond);

double HeapMebibytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / kMebibyte;
}

// Ten races in a row, each up to its first picture. The software driver's textures and buffers lie on the heap too.
void LoadRace(benchmark::State& state) {
  LogCapture log;
  TestDevice device(kScreen.width, kScreen.height);
  WatchedRace race(device.Renderer(), kGallop, kScreen);
  const auto showRace = [&] {
    race.Start();
    race.Step();
    race.Draw();
    race.Stop();
    device.DrawFrame(nullptr);
    log.Clear();
  };
  showRace();
  const double heapAfterFirst = HeapMebibytes();
  for (auto _ : state) showRace();
  state.counters["growth_mib"] = HeapMebibytes() - heapAfterFirst;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_mib"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(LoadRace)->Iterations(10)->Unit(benchmark::kSecond);

}  // namespace

/*
 * Measures a career over time: the cost of starting one, then of each week, with the memory and
 * save size that the world takes up. TwentyYears plays year after year through PlayYear, which
 * drives the owner and times only the end of each week. BytesInUse supplies the heap readings
 * before and during the game.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <ctime>

#include "core/chunk_writer.h"
#include "tests/support/game_fixture.h"
#include "tests/support/simple_owner.h"

namespace {

void NewCareer(benchmark::State& state) {
  for (auto _ : state) {
    TestGame game;
    game.Start(1);
  }
}
BENCHMARK(NewCareer)->Unit(benchmark::kMillisecond);

// Returns the milliseconds that ending a week took on average.
double PlayYear(TestGame& game, SimpleOwner& owner) {
  std::clock_t spent = 0;
  for (int week = 0; week < kWeeksPerYear; ++week) {
    owner.ManageStable();
    const std::clock_t start = std::clock();
    owner.EndWeek();
    spent += std::clock() - start;
    // Emptied each week, outside the timed part, so that old entries do not pile up and count as
    // memory of the world.
    game.log.Clear();
    game.messages.clear();
  }
  // Starting with 1000.0 keeps the whole calculation in floating point; whole-number division
  // would cut off the fractions.
  return 1000.0 * spent / CLOCKS_PER_SEC / kWeeksPerYear;
}

size_t BytesInUse() {
  const struct mallinfo2 heap = mallinfo2();
  // The allocator counts large blocks that it maps separately in hblkhd, not in uordblks.
  return heap.uordblks + heap.hblkhd;
}

// The counters compare the second year with the twentieth; memory and save are per horse in the world.
void TwentyYears(benchmark::State& state) {
  for (auto _ : state) {
    // Read before the game exists, so that the difference later covers all that the game and its
    // owner hold.
    const size_t bytesBefore = BytesInUse();
    TestGame game;
    game.Start(state.range(0));
    SimpleOwner owner(game.server, state.range(1) ? SimpleOwner::Races::OnTheTrack : SimpleOwner::Races::ByStatistics);
    for (int year = 1; year <= 20; ++year) {
      const double weekMilliseconds = PlayYear(game, owner);
      if (year != 2 && year != 20) continue;
      const std::string prefix = "y" + std::to_string(year) + "_";
      const double horses = game.db.horses.Count();
      state.counters[prefix + "week_ms"] = weekMilliseconds;
      state.counters[prefix + "horses"] = horses;
      state.counters[prefix + "treasury"] = game.db.players.treasury[kCareerPlayer];
      // Read before the save is written, which keeps the save's buffer out of the figure.
      state.counters[prefix + "memory"] = (BytesInUse() - bytesBefore) / horses;
      ChunkWriter save;
      if (game.db.GameDatabase()->Serialize(save)) state.counters[prefix + "save"] = save.GetSize() / horses;
    }
  }
}
BENCHMARK(TwentyYears)
    ->ArgNames({"seed", "on_track"})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

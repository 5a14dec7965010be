/*
 * Times the update, and in one case also the drawing, of a scripted menu with a thousand clipped
 * texts. Menu builds the screen from the two scripts, lets it settle, then calls one exported
 * script function on each pass and updates the menus. The counters show how much was rebuilt and
 * how many allocations that took.
 */
#include <benchmark/benchmark.h>

#include "tests/support/allocation_counter.h"
#include "tests/support/test_menus.h"

namespace {

// A thousand clipped texts, and a handler for "Loop" as any real screen has.
constexpr const char* kScreen = R"(
  var i32x i = 0;
  while (i < 1000) {
    last = Saying(NewSprite2D(font), "Odds");
    Clip(Put(last, i % 10 * 32, i / 10 * 2, 30, 8));
    i = i + 1;
  }
  SetInterface(root, Looping);
)";

// MoveEverything flips the root between y = 0 and y = 1, so each call really moves it.
constexpr const char* kChanges = R"(
  var Gfx_Sprite last;
  func i32x OnLoop(f32x milliseconds) { return 0; }
  interface Looping { OnLoop Loop; }
  export func void ChangeNothing() {}
  export func void ChangeOneText() { SetText(last, "Even"); }
  export func void MoveEverything() { MoveTo(root, 0, 1 - RelPosY(root)); }
)";

void Menu(benchmark::State& state, const char* change, bool draws) {
  TestMenus menus(TestMenus::Script(kScreen, kChanges));
  menus.scripts.Call("Start");
  menus.Frame();
  // One change and one frame go by before the timing, which keeps first-time costs out of the
  // figures.
  menus.scripts.Call(change);
  menus.Frame();

  // Recorded once, ahead of the loop, so that building this outer list is not part of a pass.
  const DisplayList frame = {
      {DisplayCommand::BeginFrame}, menus.FrameList().Run(), {DisplayCommand::EndFrame}, {DisplayCommand::Present}};
  double rebuilt = 0;
  double allocations = 0;
  for (auto _ : state) {
    const AllocationCounter counter;
    menus.scripts.Parser().CallFunction(change);
    rebuilt += menus.Update();
    if (draws) menus.device.Renderer().Run(frame);
    allocations += static_cast<double>(counter.Count());
  }
  state.counters["rebuilt"] = {rebuilt, benchmark::Counter::kAvgIterations};
  state.counters["allocations"] = {allocations, benchmark::Counter::kAvgIterations};
}
BENCHMARK_CAPTURE(Menu, UpdateUnchanged, "ChangeNothing", false);
BENCHMARK_CAPTURE(Menu, UpdateOneText, "ChangeOneText", false);
BENCHMARK_CAPTURE(Menu, UpdateEverything, "MoveEverything", false);
BENCHMARK_CAPTURE(Menu, DrawUnchanged, "ChangeNothing", true);

}  // namespace

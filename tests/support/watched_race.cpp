/*
 * Hosts a race and shows it through a WorldClient in the same process, advancing both by hand. The
 * constructor dresses the runners and fills in the set-up, which Start then reads to build the
 * host's world and the view over it. Start must come before Step, RunUntil, RunFor or Draw, since
 * these use both.
 */
#include "tests/support/watched_race.h"

#include <stdexcept>

#include "core/log.h"
#include "graphics/graphics_multi_api.h"
#include "script/message.h"

namespace {

constexpr float kStepSeconds = WatchedRace::kStepMilliseconds * 0.001f;

// Adds a new stable for each entry and draws its silks at random from the tables, so two runners
// may still happen to look alike.
void DressRunners(const GameJoins& joins) {
  const std::array patterns = {&joins.jacketPatterns, &joins.sleevePatterns, &joins.capPatterns};
  const auto anyOf = [](const GameTable& table) { return table.KeyAt(RandBelow(table.Count())); };
  for (const int entry : joins.entries.All()) {
    const int stable = joins.stables.Add();
    for (int part = 0; part < std::ssize(patterns); ++part) {
      joins.stables.patterns[part].Set(stable, anyOf(*patterns[part]));
      joins.stables.backgroundColors[part].Set(stable, anyOf(joins.colors));
      joins.stables.patternColors[part].Set(stable, anyOf(joins.colors));
    }
    joins.horses.stable.Set(joins.entries.horse[entry], stable);
    joins.horses.coat.Set(joins.entries.horse[entry], anyOf(joins.coats));
  }
}

}  // namespace

WatchedRace::WatchedRace(GraphicsMultiAPI& driver, const RaceTerms& terms, const Viewport& screen)
    : game(terms), driver_(driver), screen_(screen) {
  DressRunners(game.joins);
  RaceSetup& setup = game.setup;
  setup.screenViewport = &screen_;
  setup.textureDepth = 16;
  setup.textureFilter = CodeOf(TextureFilter::Trilinear);
  setup.worldTextureDetail = setup.horseTextureDetail = setup.worldDetail = setup.horseDetail = 3;
  setup.shadowDetail = 1;
  setup.farClip = 3000;
}

WorldClient& WatchedRace::Start(SoundMultiAPI* sound) {
  // A second Start must drop the old view before its world is replaced.
  Stop();
  game.Host();
  // The callback keeps a pointer to this object, which must therefore stay where it is while the
  // view lives.
  view = std::make_unique<WorldClient>(game.setup, driver_, sound, game, [this](const VM_CMessage& message) {
    loadingMessages.emplace_back(message.GetArg(0).GetText());
    if (message.GetArgCount() > 2) loadingMessages.back() += FormatText(" %.2f", message.GetArg(2).GetFloat());
  });
  view->PlaceHorsesAtStart();
  game.world->SetLocalClient(view.get());
  return *view;
}

void WatchedRace::Stop() {
  view.reset();
  game.world.reset();
}

void WatchedRace::Step(int milliseconds) {
  clock_.Advance(milliseconds);
  // The remainder carries over: two calls with 30 ms give the host one step, leaving 10 ms, and
  // then two steps, leaving none. The view advances by the full 30 ms each time.
  millisecondsNotStepped_ += milliseconds;
  game.world->Advance(kStepSeconds, millisecondsNotStepped_ / kStepMilliseconds);
  millisecondsNotStepped_ %= kStepMilliseconds;
  view->Advance(static_cast<float>(milliseconds) * 0.001f, 1);
}

void WatchedRace::RunUntil(const std::function<bool()>& reached) {
  // The condition is tested before each step, so nothing advances if it already holds.
  for (float waited = 0; !reached(); waited += kStepSeconds) {
    if (waited > kRaceTimeLimit) throw std::runtime_error("the race never gets there");
    Step();
  }
}

void WatchedRace::RunFor(float seconds) {
  // Rounding absorbs float error: 0.2 seconds is 10 frames of 20 ms.
  for (int frame = RoundToInt(seconds / kStepSeconds); frame > 0; --frame) Step();
}

void WatchedRace::Draw() {
  view->CullScene();
  driver_.SendCommand(DisplayCommand::ClearDepth);
  driver_.SendCommand(DisplayCommand::BeginFrame);
  view->RenderFrame();
  driver_.SendCommand(DisplayCommand::EndFrame);
}

// The race that is shown on this machine.

#include "app/display_settings.h"
#include "app/game_app.h"
#include "app/options_database.h"
#include "database/database.h"
#include "game/game_server.h"
#include "graphics/graphics_multi_api.h"
#include "gui/gui_system_win32.h"
#include "platform/clock.h"
#include "race/view/world_client.h"
#include "sound/dx_sound.h"
#include "sprites/menu_engine.h"

namespace {

// The ConfigVideo option holds the key of a row in the ConfigVideo table, and each detail level is
// a column of that row.
void ReadQuality(const DatabaseInterface& options, RaceSetup& setup) {
  const int quality = ReadOption(options, "Options.ConfigVideo");
  const auto read = [&](const std::string& column) {
    return options.GetIntData("ConfigVideo." + column, RowRefMode::Key, quality);
  };
  setup.textureDepth = read("TexDepth");
  setup.textureFilter = read("TexFilter");
  setup.farClip = static_cast<float>(read("FarClip"));
  setup.horseTextureDetail = read("LOD_Texture_Horse");
  setup.worldTextureDetail = read("LOD_Texture_World");
  setup.shadowDetail = read("LOD_Shadow");
  setup.worldDetail = read("LOD_World");
  setup.horseDetail = read("LOD_Horse");
}

}  // namespace

void GameApp::CreateRaceWorld(bool host) {
  // The old world goes first, as it was built on the live race that the next line replaces.
  raceWorld_.reset();
  gameServer_->CreateLiveRace(host);
  RaceSetup& setup = gameServer_->GetRaceSetup();
  if (options_) ReadQuality(*options_.Get(), setup);
  setup.cameraPreset = 0;
  setup.screenViewport = &display_->ScreenViewport();

  // The world gets null in place of the sound when no device opened.
  raceWorld_ = block_.Create<WorldClient>(setup, *renderer_, sound_->IsReady() ? sound_.get() : nullptr, *gameServer_,
                                          [this](const VM_CMessage& message) { gameServer_->SendToRoot(message); });
  raceWorld_->PlaceHorsesAtStart();
  gameServer_->Joins().FilterEntriesByRace(raceWorld_->RaceKey());
  gameServer_->SetClientRaceWorld(*raceWorld_);
  // Without this, loading time would count as race time: 3 seconds of loading would give 150 steps
  // at the next update.
  frameTimer_->Reset();
}

void GameApp::StopRace() {
  // The server lets go of the shown world before that world is destroyed.
  gameServer_->ClearClientRaceWorld();
  gameServer_->DestroyLiveRace();
  raceWorld_.reset();
}

// Scripts run only in the first two steps, and may stop the race there.
void GameApp::RaceFrame() {
  // Taken at the start of the frame, so PumpMessages waits only for what the frame's own work
  // leaves of the 15 ms.
  lastFrame_ = platform::Milliseconds();
  gui_->Update();
  spriteEngine_->Update();
  if (raceWorld_) {
    raceWorld_->Advance(frameTimer_->FrameTime(), frameTimer_->SubSteps());
    raceWorld_->CullScene();
  }
  // The last frame has had all this time to be drawn.
  renderer_->SendCommand(DisplayCommand::Present);
  renderer_->SendCommand(DisplayCommand::ClearDepth);
  renderer_->SendCommand(DisplayCommand::BeginFrame);
  // Tested again because a script may have stopped the race earlier in this frame; the menus are
  // still drawn.
  if (raceWorld_) raceWorld_->RenderFrame();
  DrawMenus();
  renderer_->SendCommand(DisplayCommand::EndFrame);
  sound_->Update();
}

void GameApp::StableTick() {
  // The step length is fixed and only the count varies: a 50 ms frame gives 2 steps of 0.02 s, and
  // a very short one may give none.
  gameServer_->StepRace(FrameTimer::kStepSeconds, frameTimer_->Steps());
  if (gameServer_->IsHostedRaceOver()) gameServer_->FinishRace();
}

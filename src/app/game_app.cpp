#include "app/game_app.h"

#include "graphics/graphics_multi_api.h"
#include "gui/gui_system_win32.h"
#include "net/net_system.h"
#include "platform/clock.h"
#include "platform/window/window_messages.h"
#include "script/natives/timer_lib.h"
#include "sound/dx_sound.h"
#include "sprites/menu_engine.h"

namespace {

// A display that does not hold frames back would otherwise have the menus take a whole processor.
constexpr uint32_t kShortestFrame = 15;

}  // namespace

ExitCode GameApp::Run(std::string_view commandLine) {
  if (const ExitCode started = Init(commandLine); started != ExitCode::Success) return started;
  ApplyPcEvaluation();

  for (GameState state = GameState::None; state != GameState::Quit;) {
    PumpMessages();
    network_->Update();
    state = stateQueue_->GetState();
    frameTimer_->Update();
    if (state == GameState::Race) {
      RaceFrame();
      StableTick();
    } else if (state == GameState::Menu) {
      MenuFrame();
    }
    timers_->Update();
  }
  return ExitCode::Success;
}

void GameApp::PumpMessages() {
  const uint32_t sinceFrame = platform::Milliseconds() - lastFrame_;
  if (sinceFrame < kShortestFrame) messages_.Wait(kShortestFrame - sinceFrame);
  messages_.DispatchPending();
  // Other machines must not wait for a player who has gone to another window.
  if (!inactive_ || network_->HasOpenConnection() || stateQueue_->IsChangePending()) return;
  messages_.Wait();
  // A race does not run on while its rider is away.
  frameTimer_->Reset();
}

void GameApp::HandleMessage(const platform::Message& message) {
  using platform::WindowMessage;
  if (message.id == CodeOf(WindowMessage::Activate)) {
    inactive_ = platform::LowWord(message.wParam) == CodeOf(platform::Activation::Inactive);
  } else if (message.id == CodeOf(WindowMessage::Close)) {
    stateQueue_->PostQuit();
  } else if (gui_) {
    gui_->TranslateWindowMessage(message);
  }
}

void GameApp::MenuFrame() {
  lastFrame_ = platform::Milliseconds();
  gui_->Update();
  spriteEngine_->Update();
  renderer_->SendCommand(DisplayCommand::ClearDepth);
  renderer_->SendCommand(DisplayCommand::BeginFrame);
  DrawMenus();
  renderer_->SendCommand(DisplayCommand::EndFrame);
  sound_->Update();
  renderer_->SendCommand(DisplayCommand::Present);
}

void GameApp::DrawMenus() {
  renderer_->Run(spriteEngine_->GetFrameList());
  renderer_->ExecuteDisplayList(gui_->GetDisplayList());
}

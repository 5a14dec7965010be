/*
 * Brings the application up and takes it down. Init makes the parts in the order in which they
 * need one another: network and log, options and window, scripts, sound, menus, graphics device,
 * game server, and last the script constructor. The first step that fails ends it with an exit
 * code, so Shutdown has to cope with a start that stopped anywhere. Shutdown detaches the window,
 * lets the scripts finish, and then releases the parts in a fixed order that is not simply the
 * reverse of their creation.
 */
#include "app/command_line.h"
#include "app/display_settings.h"
#include "app/game_app.h"
#include "app/game_natives.h"
#include "app/pc_evaluation.h"
#include "core/log.h"
#include "core/random.h"
#include "database/database_manager.h"
#include "database/database_natives.h"
#include "game/game_server.h"
#include "game/game_server_natives.h"
#include "graphics/device_caps.h"
#include "graphics/renderer/dx8_renderer.h"
#include "gui/gui_system_win32.h"
#include "net/net_natives.h"
#include "net/net_system.h"
#include "platform/dialogs/dialog.h"
#include "platform/files.h"
#include "platform/window/window.h"
#include "race/view/world_client.h"
#include "script/natives/environment_lib.h"
#include "script/natives/file_natives.h"
#include "script/natives/standard_natives.h"
#include "script/natives/timer_lib.h"
#include "script/natives/timer_natives.h"
#include "script/parser.h"
#include "sound/dx_sound.h"
#include "sprites/menu_engine.h"

namespace {

constexpr char kTitle[] = "Brevanor";
constexpr char kCompiledScripts[] = "Vantrel.zxe";
constexpr int kNumberedQueries = 40;
constexpr int kEnvironmentVariables = 128;
constexpr int kTimers = 16;

}  // namespace

GameApp::GameApp(bool setupShown) : setupShown_(setupShown) {
  // Made before Init because its early steps rely on them: OpenOptions reads into display_, and a
  // Close message posts to stateQueue_.
  display_ = block_.Create<DisplaySettings>();
  stateQueue_ = block_.Create<GameStateQueue>();
  frameTimer_ = block_.Create<FrameTimer>();
}

// Defaulted here, where the members' types are complete; game_app.h only declares them forward.
GameApp::~GameApp() = default;

ExitCode GameApp::Init(std::string_view commandLine) {
  network_ = block_.Create<Net_CSystem>(&messages_);
  SetLogLevel(kLogEverything);
  logSink_ = block_.Create<DebugConsole>(kTitle);
  SetLogSink(logSink_.get());
  // The command line can carry a login and password, so it is masked before it reaches the log.
  LogPrintf("** Param : %s**\n", MaskPassword(commandLine).c_str());

  // The order matters: the window takes its size from the video mode that OpenOptions reads.
  if (!OpenOptions() || !CreateMainWindow()) return ExitCode::FailedStart;
  if (!StartScripts()) return ExitCode::ScriptError;
  StartSound();
  StartMenus();
  // Passed false before the graphics device is tried, and true in Shutdown; a run that dies in
  // between never makes the second call.
  WriteInitFlags(*options_.Get(), false);
  if (!StartDevice()) return ExitCode::FailedStart;
  StartGameServer();
  CallConstructor(ParseCommandLine(commandLine));
  return constructed_ ? ExitCode::Success : ExitCode::ScriptError;
}

bool GameApp::OpenOptions() {
  databases_ = block_.Create<DatabaseManager>();
  databases_->SetNumQuery(kNumberedQueries);
  Database& options = *databases_->GetConcreteDatabase(databases_->CreateDatabase("Local DB"));
  if (!LoadOptions(options)) return false;
  // Set only after the load succeeds, so that Shutdown does not write its flags to options that
  // never loaded.
  options_ = &options;
  display_->Read(options);
  return true;
}

bool GameApp::CreateMainWindow() {
  if (display_->ComputeWindowRect().width == 0) {
    ReportFailedStart("the options name no video mode; start it with -apisetup");
    return false;
  }
  window_ = platform::Window::Create(messages_, kTitle, display_->ComputeWindowRect());
  if (window_) window_->SetProcedure([this](const platform::Message& message) { HandleMessage(message); });
  return window_ != nullptr;
}

bool GameApp::StartScripts() {
  environment_ = block_.Create<EnvironmentLib>(kEnvironmentVariables);
  if (!platform::FileExists(kCompiledScripts)) LogNotice("Compiling the game's scripts, as after every update...\n");
  scripts_ = block_.Create<VM_CParser>("scripts/game.znd", kCompiledScripts);
  // On failure no native has been bound yet, and constructed_ stays false, so Shutdown calls no
  // script. The message box appears only if the parser left a text.
  if (!scripts_->IsLoaded()) {
    const std::string& fatal = scripts_->GetFatalError();
    if (!fatal.empty()) platform::ShowMessageBox(VM_CParser::kFatalErrorCaption, fatal);
    return false;
  }
  fileNatives_ = block_.Create<VM_CFileNatives>(*scripts_);
  netNatives_ = block_.Create<Net_CNatives>(*scripts_, *network_);
  timers_ = block_.Create<TimerLib>(kTimers);
  timerNatives_ = block_.Create<TimerNatives>(*scripts_, *timers_);
  databaseNatives_ = block_.Create<DatabaseNatives>(*scripts_, *databases_);
  return true;
}

// sound_ exists even when no device opens, so the frame code calls its Update without a test.
// CreateRaceWorld asks IsReady before handing it to a race.
void GameApp::StartSound() {
  sound_ = block_.Create<DXSound>(scripts_.get());
  if (sound_->StartDevice(display_->SoundDevice(), DisplaySettings::kSound3DMode, DisplaySettings::kSoundVoices)) {
    sound_->StartMp3Player("Mp3");
  } else {
    LogNotice("No sound device opens: the game goes on without sound.\n");
  }
}

void GameApp::StartMenus() {
  // Only the object is made here, for the sprite engine to be given; its device opens later, in
  // StartDevice.
  renderer_ = block_.Create<DX8Renderer>();
  renderer_->SetCursorSize(display_->ScreenViewport().width);
  spriteEngine_ = block_.Create<MenuEngine>();
  gui_ = block_.Create<Gui_CSystemWin32>();
  stdNatives_ = block_.Create<VM_CStdNatives>(*scripts_);
  environment_->RegisterNatives(*scripts_);
  spriteEngine_->CreateNatives(*scripts_);
  const int depth =
      ReadOption(*options_.Get(), "Options.fkIDVideoMode.VideoMode.fkIDVideoDevice.VideoDevice.SurfaceFormat");
  spriteEngine_->Init(*renderer_, {.viewport = display_->ScreenViewport(), .colorDepth = depth});
  gui_->Start(*scripts_, spriteEngine_.get(), window_.get());
  gameNatives_ = block_.Create<GameNatives>(*scripts_, *this);
}

bool GameApp::StartDevice() {
  if (!display_->CreateDevice(*renderer_, *window_)) {
    ReportFailedStart("the graphics device does not open");
    return false;
  }
  // An Activate message handled while the device was opening may have left this true, and
  // PumpMessages would then block instead of running the menus.
  inactive_ = false;
  window_->Show();
  renderer_->Run(display_->RenderStates());
  const ClearParams black;
  renderer_->SendCommand(DisplayCommand::SetClearParams, &black);
  renderer_->SendCommand(DisplayCommand::Clear);
  return true;
}

void GameApp::StartGameServer() {
  random_ = block_.Create<RandomGenerator>(0);
  // The GUI is the first to go at shut-down.
  gameServer_ = block_.Create<GameServer>(*databases_, *environment_, [this](const VM_CMessage& message) {
    if (gui_) gui_->SendToRoot(message);
  });
  gameServer_->SetNetwork(*network_);
  serverNatives_ = block_.Create<GameServerNatives>(*scripts_, *gameServer_);
}

void GameApp::CallConstructor(const LaunchOptions& launch) {
  // The script function takes these by position, so the order here must match its parameters. The
  // two flags are passed as ints.
  const VM_CValue arguments[] = {VM_CValue(int{launch.network}), VM_CValue(int{launch.host}),
                                 VM_CValue(launch.joinAddress),  VM_CValue(launch.login),
                                 VM_CValue(launch.password),     VM_CValue(launch.mode)};
  constructed_ = scripts_->CallFunction("VLConstructor", arguments);
}

// Run calls this only after Init has succeeded, because the measurement goes through the
// renderer's open device.
void GameApp::ApplyPcEvaluation() {
  if (!setupShown_ || !options_) return;
  PcEvaluation machine;
  renderer_->EvaluatePc(machine);
  LogPrintf("---- PC Eval ---------\nHTnL : %i, RAM texture : %.1f, Ktris : %i\n, ", machine.hardwareTransform,
            machine.textureMemory, machine.vertexRate);
  DeviceCaps caps;
  renderer_->GetDeviceCaps(caps);
  ChooseQuality(*options_.Get(), machine, caps);
}

void GameApp::Shutdown() {
  // The procedure captures this and uses stateQueue_, which is released well before the window, so
  // no message may reach it from here on.
  if (window_) window_->SetProcedure(nullptr);
  // Must come before databases_ is released below, since the options belong to it.
  if (options_) WriteInitFlags(*options_.Get(), true);
  // The destructor needs what the constructor made, and every native bound.
  if (constructed_) scripts_->CallFunction("VantrelDestructor");

  // The comma fold resets from left to right, so the argument list below is the order of release.
  // Parts that an incomplete start never made are still null here.
  const auto deleteInOrder = [](auto&... parts) { (parts.reset(), ...); };
  // raceWorld_ goes first because it was given the renderer, the sound and the game server. gui_
  // goes before the sprite engine and window it was started with, and timerNatives_ before
  // timers_. netNatives_ follows scripts_ but still precedes network_, which it was given.
  deleteInOrder(raceWorld_, frameTimer_, stateQueue_, display_, gui_, gameServer_, databases_, stdNatives_,
                serverNatives_, gameNatives_, fileNatives_, databaseNatives_, timerNatives_, timers_, spriteEngine_,
                renderer_, scripts_, netNatives_, network_, environment_, random_, sound_, window_);
  // Last, so that the parts above can still log while they are released; the sink is detached
  // before the console it points to is destroyed.
  SetLogSink(nullptr);
  logSink_.reset();
}

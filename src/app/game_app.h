#pragma once

#include <memory>
#include <string_view>

#include "app/frame_timer.h"
#include "app/game_state_queue.h"
#include "core/handle.h"
#include "core/memory_block.h"
#include "platform/message_queue.h"

namespace platform {
class Window;
}
class Database;
class DatabaseManager;
class DatabaseNatives;
class DebugConsole;
class DisplaySettings;
class DXSound;
class EnvironmentLib;
class GameNatives;
class GameServer;
class GameServerNatives;
class GraphicsMultiAPI;
class Gui_CSystemWin32;
class MenuEngine;
class Net_CNatives;
class Net_CSystem;
class RandomGenerator;
class TimerLib;
class TimerNatives;
class VM_CFileNatives;
class VM_CParser;
class VM_CStdNatives;
class WorldClient;
struct LaunchOptions;

enum class ExitCode { Success = 0, ScriptError = 1, FailedStart = -1 };

// Owns everything, and runs the main loop.
class GameApp {
 public:
  // After the setup dialog, the machine is measured to choose a quality.
  explicit GameApp(bool setupShown);
  ~GameApp();

  // Until the player quits. Shutdown must follow, however far the start got.
  ExitCode Run(std::string_view commandLine);
  void Shutdown();

  // Scripts call this too, to show progress.
  void MenuFrame();

  // Loads the current race, in place of any that is shown. It is drawn once the state is the race's.
  void CreateRaceWorld(bool host);
  void StopRace();
  // Null outside a race.
  WorldClient* GetRaceWorld() const { return raceWorld_.get(); }

  GameStateQueue& StateQueue() { return *stateQueue_; }
  VM_CParser& Scripts() { return *scripts_; }
  GameServer& Server() { return *gameServer_; }
  GraphicsMultiAPI& Renderer() { return *renderer_; }
  const DisplaySettings& Display() const { return *display_; }

 private:
  ExitCode Init(std::string_view commandLine);
  bool OpenOptions();
  bool CreateMainWindow();
  bool StartScripts();
  void StartSound();
  void StartMenus();
  bool StartDevice();
  void StartGameServer();
  void CallConstructor(const LaunchOptions& launch);
  void ApplyPcEvaluation();

  void HandleMessage(const platform::Message& message);
  void PumpMessages();
  void DrawMenus();
  void RaceFrame();
  void StableTick();

  Mem_CBlock block_{"GameVL block", 0x100000};
  bool setupShown_;
  bool inactive_ = false;
  bool constructed_ = false;
  uint32_t lastFrame_ = 0;
  platform::MessageQueue messages_;
  std::unique_ptr<platform::Window> window_;
  WeakRef<Database> options_;  // null unless it has loaded

  BlockPtr<DebugConsole> logSink_;
  BlockPtr<GameStateQueue> stateQueue_;
  BlockPtr<FrameTimer> frameTimer_;
  BlockPtr<Net_CSystem> network_;
  BlockPtr<VM_CParser> scripts_;
  BlockPtr<DisplaySettings> display_;
  BlockPtr<GraphicsMultiAPI> renderer_;
  BlockPtr<MenuEngine> spriteEngine_;
  BlockPtr<DXSound> sound_;
  BlockPtr<VM_CFileNatives> fileNatives_;
  BlockPtr<VM_CStdNatives> stdNatives_;
  BlockPtr<Net_CNatives> netNatives_;
  BlockPtr<GameNatives> gameNatives_;
  BlockPtr<TimerLib> timers_;
  BlockPtr<TimerNatives> timerNatives_;
  BlockPtr<EnvironmentLib> environment_;
  BlockPtr<Gui_CSystemWin32> gui_;
  BlockPtr<GameServerNatives> serverNatives_;
  BlockPtr<DatabaseManager> databases_;
  BlockPtr<DatabaseNatives> databaseNatives_;
  BlockPtr<GameServer> gameServer_;
  BlockPtr<RandomGenerator> random_;
  BlockPtr<WorldClient> raceWorld_;
};

/*
 * Runs the setup and then, unless it was cancelled or failed, the game, and turns the result into
 * an exit code. The registry and the memory block are declared before the app, so they are
 * destroyed after it.
 */
#include "app/win_main.h"

#include "app/game_app.h"
#include "app/setup_dialog.h"
#include "core/numbers.h"

int WinMain(std::string_view commandLine) {
  const Mem_CRegistry registry("GAME");
  // The whole command line must equal one of these to force the dialog.
  const SetupOutcome setup = RunSetupDialog(commandLine == "-apisetup" || commandLine == "-setupalone");
  if (setup == SetupOutcome::Cancelled) return CodeOf(ExitCode::Success);
  if (setup == SetupOutcome::Failed) return CodeOf(ExitCode::FailedStart);

  const Mem_CBlock scriptValues("Game_NetArgument block", 0x800000);
  GameApp app(setup == SetupOutcome::Shown);
  const ExitCode result = app.Run(commandLine);
  app.Shutdown();
  return CodeOf(result);
}

/*
 * Runs the game with a small script in place of its own, which starts, stops and quits races from
 * within its own handlers. The script counts the races and prints a line at each stage, and the
 * test follows it through the game's output and exit code.
 */
#include <gmock/gmock.h>

#include "tests/play/harness/game.h"

namespace {

// Shows the first race of a cup three times: stopped in mid-frame, run to its end, and left by quitting.
constexpr char kScript[] = R"(
  include "scripts/natives/database.znd"
  include "scripts/natives/graphics.znd"
  include "scripts/natives/gui.znd"
  include "scripts/natives/game.znd"
  include "scripts/natives/stable.znd"
  include "scripts/natives/race.znd"

  var i32x racesStarted = 0;
  var i32x isRacing = 0;

  func void Stop() {
    ForceStopRace();
    isRacing = 0;
  }

  func i32x OnLoop(f32x milliseconds) {
    if (!isRacing) {
      isRacing = 1;
      racesStarted = racesStarted + 1;
      StartRace(1);
      ConnectWorldRace(1, 0);
      SetGameSpeed(40.0);
    } else if (GetRaceDistanceDone(GetCameraFocus(0)) > 20.0) {
      if (racesStarted == 1) {
        Stop();
        if (GetRaceTime() == 0.0) { FOO "stopped in mid-frame"; }
      }
      if (racesStarted == 3) QuitGame();
    }
    return 1;
  }

  func i32x OnLoading(szx text, f32x progress) {
    ProgressLoop();
    return 1;
  }

  func i32x OnRaceFinished() {
    FOO "finished";
    Stop();
    return 1;
  }

  interface Handlers {
    OnLoop Loop;
    OnLoading Loading;
    OnRaceFinished RaceFinished;
  }

  export func void VLConstructor(i32x net, i32x host, szx address, szx login, szx secret, i32x mode) {
    var i32x db;
    db = Database_Constructor("VLServerDB");
    Database_Load(db, "Database/Cup.zdb");
    SetLanguage("English");
    NewGameProc(db, 1);
    Database_SetIntData(db, "GameInfo.fkIDCurrentRace_Desc", kRowKey, 1, 1);
    ManagerComponent(NewObject(Handlers));
  }
  export func void VantrelDestructor() { FOO "farewell"; }
)";

// The first race is stopped from the loop once the horse in view has gone more than 20. The second
// matches neither count and runs until its finish handler stops it; the third quits in mid-race.
TEST(RaceControl, ARaceCanBeStoppedFinishedAndQuitFromItsHandlers) {
  Game game({640, 480});
  game.Configure();
  game.WriteFile("scripts/game.znd", kScript);
  game.Start();
  // The last line comes from the script's destructor, so quitting during a race must still let the
  // script end properly.
  for (const char* line : {"worlds/lod_bas/", "stopped in mid-frame", "finished", "fin de chargement", "farewell"}) {
    game.WaitForOutput(line);
  }
  EXPECT_EQ(game.WaitForExit(), 0);
}

}  // namespace

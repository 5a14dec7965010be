#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "database/database.h"
#include "tests/play/harness/game.h"

namespace {

constexpr char kSaveForEver[] = R"(
  include "scripts/natives/database.znd"
  include "scripts/natives/stable.znd"
  export func void VLConstructor(i32x net, i32x host, szx address, szx login, szx secret, i32x mode) {
    var i32x career;
    career = Database_Constructor("VLServerDB");
    if (Database_Load(career, "Saves/career.zdb") != 0) {
      Database_Load(career, "Database/Career.zdb");
      NewGameProc(career, 0);
    }
    while (Database_Save(career, "Saves/career.zdb", 1) == 0) FOO "saved";
  }
)"
                                "\n";

// For endurance, run it with --gtest_repeat=40: two hundred kills.
TEST(Saving, TheCareerSurvivesBeingKilledAtAnyMoment) {
  Game game({640, 480});
  game.Configure();
  const std::string options = game.ReadFile("Database/Local.zdb");
  game.WriteFile("scripts/game.znd", kSaveForEver);
  std::random_device moment;

  for (int kill = 0; kill < 5; ++kill) {
    game.WriteFile("Database/Local.zdb", options);
    game.Start();
    game.WaitForOutput("saved");
    std::this_thread::sleep_for(std::chrono::microseconds(moment() % 200'000));
    game.Kill();

    Database career;
    ASSERT_EQ(career.Load(game.Path("Saves/career.zdb")), FileStatus::Ok);
    ASSERT_GE(career.FindTable("Chevaux")->GetNumRows(), 1800);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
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

// Two hundred kills in all, in shards that run side by side.
constexpr int kShards = 20;
constexpr int kKillsPerShard = 10;

class Saving : public testing::TestWithParam<int> {};

TEST_P(Saving, TheCareerSurvivesBeingKilledAtAnyMoment) {
  Game game({640, 480});
  game.Configure();
  const std::string options = game.ReadFile("Database/Local.zdb");
  game.WriteFile("scripts/game.znd", kSaveForEver);
  std::random_device moment;
  int midWrite = 0;

  for (int kill = 0; kill < kKillsPerShard; ++kill) {
    game.WriteFile("Database/Local.zdb", options);
    game.Start();
    game.WaitForOutput("saved");
    std::this_thread::sleep_for(std::chrono::microseconds(moment() % 200'000));
    game.Kill();
    // Each save renames its new file over the old one, so one left beside it was cut short.
    midWrite += std::filesystem::exists(game.Path("Saves/career.zdb.partial"));

    Database career;
    ASSERT_EQ(career.Load(game.Path("Saves/career.zdb")), FileStatus::Ok);
    ASSERT_GE(career.FindTable("Chevaux")->GetNumRows(), 1800);
  }
  // Most kills land in a write, since saving is nearly all the program does; none would mean the test saw nothing.
  std::printf("%d of %d kills came in the middle of a write\n", midWrite, kKillsPerShard);
  EXPECT_GT(midWrite, 0);
}

INSTANTIATE_TEST_SUITE_P(Shard, Saving, testing::Range(0, kShards));

}  // namespace

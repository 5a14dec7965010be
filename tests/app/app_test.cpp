/*
 * Checks what happens around the start of the game: reading and masking the command line, cutting
 * time into steps, queueing changes of game state, and choosing and storing the options. The
 * option tests work on a scratch copy of the built database, which they load, change and load
 * again to see what was really saved. The machine's devices are made up, so the results do not
 * depend on the computer that runs the tests.
 */
#include <gmock/gmock.h>

#include "app/command_line.h"
#include "app/display_settings.h"
#include "app/frame_timer.h"
#include "app/game_state_queue.h"
#include "app/pc_evaluation.h"
#include "app/setup_options.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "tests/support/project_paths.h"
#include "tests/support/scratch_directory.h"
#include "tools/options/options_update.h"

namespace {

using testing::ElementsAre;

TEST(CommandLine, AnOptionTakesWhateverFollowsAndTheLastOneCounts) {
  // Here -world takes -host as its value, so no network game is started. The mode x is not a
  // number and gives 0.
  const LaunchOptions swallowed = ParseCommandLine("-world -host -mode x -login a -login b -password");
  EXPECT_FALSE(swallowed.network);
  EXPECT_EQ(swallowed.mode, 0);
  EXPECT_EQ(swallowed.login, "b");

  const LaunchOptions hosting = ParseCommandLine("-join there -host");
  EXPECT_TRUE(hosting.network && hosting.host);
  EXPECT_FALSE(ParseCommandLine("-join").host);
}

TEST(CommandLine, EveryPasswordIsMasked) {
  // Each hidden character becomes one star, while quotes stay. A value ends at the first space
  // outside quotes, so "a b"c is masked as one, and an open quote runs to the end of the line. In
  // the last case -password stands inside the quoted login and is no option.
  const std::pair<const char*, const char*> cases[] = {
      {"-password abc -host", "-password *** -host"},
      {"\"-password\"  \"a b\"c d", "\"-password\"  \"***\"* d"},
      {"-password a -password \"open end", "-password * -password \"********"},
      {"-login \"x -password y\" -password", "-login \"x -password y\" -password"},
  };
  for (const auto& [line, masked] : cases) EXPECT_EQ(MaskPassword(line), masked);
  const char* const awkward[] = {"-password", "a\" b", "-login", ""};
  // The inner quote is dropped when the arguments are joined, so a" b has three characters left to
  // mask. The empty argument needs its quotes to survive as an argument at all.
  EXPECT_EQ(MaskPassword(JoinArguments(awkward)), "-password \"***\" -login \"\"");
}

TEST(FrameTimer, CarriesTheRemainderAndSplitsSlowFrames) {
  // The clock starts 20 ms below the largest value, so the first advance wraps it round to zero.
  platform::ManualClock clock(UINT32_MAX - 20);
  FrameTimer timer;
  // A step is 20 ms: 59 ms give two steps and leave 19, and one more millisecond completes the
  // third.
  for (const auto& [elapsed, steps] : {std::pair(59, 2), {1, 1}, {0, 0}}) {
    clock.Advance(elapsed);
    timer.Update();
    EXPECT_EQ(timer.Steps(), steps);
  }
  for (const auto& [elapsed, subSteps] : {std::pair(50, 2), {10, 1}}) {
    for (int frame = 0; frame < 100; ++frame) {
      clock.Advance(elapsed);
      timer.Update();
    }
    EXPECT_EQ(timer.SubSteps(), subSteps);
    // A slow frame of 50 ms is split into two parts of 0.025 seconds, and one of 10 ms stays
    // whole. The parts must add up to the time that passed.
    EXPECT_NEAR(timer.FrameTime() * subSteps, elapsed * 0.001, 1e-5);
  }
}

TEST(GameStateQueue, TheLastRequestCountsUntilTheGameHasQuit) {
  GameStateQueue queue;
  queue.PostQuit();
  queue.PostRace();
  EXPECT_EQ(queue.GetState(), GameState::Race);
  queue.PostQuit();
  // Until Apply, a later request replaces a quit. Afterwards the quit is final and the menu
  // request is ignored.
  queue.Apply();
  queue.PostMenu();
  EXPECT_EQ(queue.GetState(), GameState::Quit);
}

class OptionsTest : public testing::Test {
 protected:
  // Each test gets its own copy, so saving options never touches the built file. If that cannot be
  // read, the copy is empty.
  void SetUp() override { scratch_.Write("Database/Local.zdb", platform::ReadFile(built_).value_or(Bytes())); }

  // The first adapter is unusable.
  static MachineDevices Machine(const char* locale = "C") {
    return {{{{.adapter = 0, .description = "Broken"}},
             {{.adapter = 1, .displayModes = 0xF, .guid = {1}, .description = "Old"}},
             {{.adapter = 2, .displayModes = 0x130, .guid = {2}, .description = "New"}, {.renderTargets = true}}},
            {{"Speakers", {}}, {"Headphones", {7}}},
            locale};
  }

  // EnumerateDevices returns true while something still has to be chosen. A failed Load gives
  // false here too, so a false result means little unless loading is known to work.
  static bool NeedsDialog(const MachineDevices& machine) {
    SetupOptions setup;
    return setup.Load() && setup.EnumerateDevices(machine, false);
  }

  ScratchDirectory scratch_;
  const std::string built_ = GamePath("Database/Local.zdb");
};

TEST_F(OptionsTest, TheLocaleChoosesTheFirstLanguage) {
  // The name is split because a hex escape takes in as many hex digits as follow, and the a after
  // \xE7 would become part of it. An unknown country falls back on its language, and an unknown
  // language on English (UK).
  const std::pair<const char*, const char*> cases[] = {{"fr_CA",
                                                        "Fran\xE7"
                                                        "ais"},
                                                       {"de", "Deutsch"},
                                                       {"en_US", "English (US)"},
                                                       {"en_AU", "English (UK)"},
                                                       {"nl_BE", "Nederlands"},
                                                       {"es_ES", "English (UK)"}};
  for (const auto& [locale, language] : cases) {
    SetupOptions setup;
    ASSERT_TRUE(setup.Load() && setup.EnumerateDevices(Machine(locale), false));
    EXPECT_EQ(setup.Languages().items.at(setup.Languages().selected), language);
  }
}

TEST_F(OptionsTest, ChoicesReachTheGameAndLastWhileTheAdapterIsThere) {
  SetupOptions setup;
  ASSERT_TRUE(setup.Load() && setup.EnumerateDevices(Machine(), false));
  EXPECT_THAT(setup.Adapters().items, ElementsAre("Old", "New"));
  EXPECT_EQ(setup.Modes().items.at(setup.Modes().selected), "800x600 - 16 Bits");
  // Index 1 counts the usable adapters, where New comes second. The option saved for it is the
  // machine's own number, 2, as checked below.
  setup.SelectAdapter(1);
  setup.BuildVideoModes();
  EXPECT_THAT(setup.Modes().items, ElementsAre("1024x768 - 16 Bits", "1024x768 - 32 Bits"));
  setup.SelectMode(1);
  setup.SelectSoundDevice(1);
  WriteInitFlags(setup.Options(), true);

  Database options;
  ASSERT_TRUE(LoadOptions(options));
  DisplaySettings display;
  display.Read(options);
  display.SetVideoMode(3);
  EXPECT_EQ(display.ScreenViewport().width, 1024);
  EXPECT_EQ(display.SoundDevice(), SoundGuid{7});
  EXPECT_EQ(ReadOption(options, "Options.fkIDVideoMode.VideoMode.fkIDVideoDevice.VideoDevice.Index"), 2);
  EXPECT_EQ(Join(options, "ConfigVideo.LOD_Shadow").GetInt(kCustomQuality), 3);

  MachineDevices machine = Machine();
  EXPECT_FALSE(NeedsDialog(machine));
  // This removes New, the adapter that was chosen, so the saved choice no longer fits the machine.
  machine.adapters.pop_back();
  EXPECT_TRUE(NeedsDialog(machine));
}

TEST_F(OptionsTest, TheEvaluationPicksQualityAtItsThresholds) {
  // The quality values follow the order of the columns in the loop below. The rows sit on either
  // side of the limits, 1500 against 1501 and 10000 against 10001. The same database serves each
  // row, so ChooseQuality must overwrite whatever the row before has set.
  const struct {
    PcEvaluation machine;
    std::vector<int> quality;
  } cases[] = {
      {{1500, 8, false}, {1000, 1, 1, 2, 1, 1}},   {{1501, 12, false}, {3000, 1, 2, 2, 2, 1}},
      {{10000, 16, false}, {3000, 3, 2, 3, 2, 1}}, {{10001, 64, false}, {3000, 3, 3, 3, 3, 1}},
      {{0, 64, true}, {3000, 3, 3, 3, 3, 2}},
  };
  Database options;
  ASSERT_TRUE(LoadOptions(options));
  for (const auto& [machine, quality] : cases) {
    ChooseQuality(options, machine, {.renderTargets = true});
    std::vector<int> chosen;
    for (const std::string column :
         {"FarClip", "LOD_World", "LOD_Horse", "LOD_Texture_World", "LOD_Texture_Horse", "LOD_Shadow"}) {
      chosen.push_back(ReadOption(options, "Options.ConfigVideo.ConfigVideo." + column));
    }
    EXPECT_EQ(chosen, quality);
  }
}

TEST_F(OptionsTest, AnUpdateBringsNewTextsAndKeepsTheChoices) {
  Database old;
  ASSERT_TRUE(LoadOptions(old));
  WriteOption(old, "Options.fkIDLanguage", 5);
  // The old file now differs from the built one in two ways: this text must be replaced by the
  // update, while the language set above must survive it.
  Join(old, "Local_Strings.English").SetString(254, "stale");
  SaveOptions(old, ChunkCompression::None);

  ASSERT_TRUE(UpdateOptions(built_, "Database/Local.zdb"));
  Database updated;
  ASSERT_TRUE(LoadOptions(updated));
  EXPECT_EQ(ReadOption(updated, "Options.fkIDLanguage"), 5);
  EXPECT_EQ(Join(updated, "Local_Strings.English").GetString(254), "OK");
}

}  // namespace

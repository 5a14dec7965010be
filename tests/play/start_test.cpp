/*
 * Runs the whole game as a process of its own, drives it by window titles and key presses, and
 * judges it by its exit code, its output and its log file. Each test has its own Game, and some
 * put a script of their own in place of the game's before they start it. The waits set the pace: a
 * key is pressed only once the window or the output it depends on is there.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "tests/play/harness/game.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr char kSetup[] = "Brevanor Setup";
constexpr char kMainWindow[] = "Brevanor";

TEST(Start, TheSetupComesFirstAndAgainOnlyAfterACrash) {
  Game game;
  game.Start();
  game.WaitForWindow(kSetup);
  game.PressKey("Return");
  game.WaitForWindow(kMainWindow);
  game.WaitForOutput("PC Eval");
  game.PressKey("alt+F4");
  EXPECT_EQ(game.WaitForExit(), 0);

  // The first run did print "PC Eval", so the check below relies on Output holding only the latest
  // run. Kill ends this run without a normal exit, which is the crash that the next start finds.
  game.Start();
  game.WaitForOutput("screen: ");
  game.Kill();
  EXPECT_THAT(game.Output(), Not(HasSubstr("PC Eval")));

  game.Start();
  game.WaitForWindow(kSetup);
  game.PressKey("Escape");
  EXPECT_EQ(game.WaitForExit(), 0);
  EXPECT_THAT(game.Output(), Not(HasSubstr("** Param")));
}

TEST(Start, TheScriptsGetTheCommandLineAndTheLogNeverThePassword) {
  Game game;
  game.Configure();
  // A raw string takes no escapes, so the literal is split to insert the single byte EB, the ë of
  // Latin-1: the script must get the login in that form. QuitGame stands outside the conditions,
  // so a wrong argument fails the checks on the log instead of leaving the game running.
  game.WriteFile("scripts/game.znd", R"(
    include "scripts/natives/game.znd"
    export func void VLConstructor(i32x net, i32x host, szx address, szx login, szx secret, i32x mode) {
      if (net == 1 && host == 0 && address == "far away" && login == "Zo)"
                                     "\xEB"
                                     R"(" && mode == 3) {
        if (secret == "open sesame") { FOO "understood"; }
      }
      QuitGame();
    }
    export func void VantrelDestructor() { FOO "farewell"; }
  )"
                                     "\n");
  game.Start({"-join", "far away", "-login", "Zoë", "-password", "open sesame", "-mode", "3"});

  EXPECT_EQ(game.WaitForExit(), 0);
  const std::string log = game.ReadFile("Brevanor.log");
  EXPECT_THAT(log, HasSubstr("-password \"***********\" -mode 3**"));
  EXPECT_THAT(log, HasSubstr("understood"));
  EXPECT_THAT(log, HasSubstr("farewell"));
  EXPECT_THAT(game.Output(), Not(HasSubstr("sesame")));
}

TEST(Start, AScriptErrorExitsWithOneAndItsLine) {
  Game game;
  game.Configure();
  game.WriteFile("scripts/game.znd", "\nexport func void VLConstructor() { horze = 1; }\n");
  game.Start();
  EXPECT_EQ(game.WaitForExit(), 1);
  EXPECT_THAT(game.Output(), HasSubstr("game.znd(2): error"));
}

TEST(Start, MissingScriptsAreShownInABoxAndOnTheErrorOutput) {
  Game game;
  game.Configure();
  std::filesystem::remove(game.Path("scripts/game.znd"));
  game.Start();
  game.WaitForWindow("VM Error...");
  game.PressKey("Return");
  EXPECT_EQ(game.WaitForExit(), 1);
  EXPECT_THAT(game.Output(), HasSubstr("scripts/game.znd cannot be opened"));
}

TEST(Start, AFailedStartSaysWhyInOneLineAndLeavesTheOptionsAlone) {
  Game game;
  const std::string sound = game.ReadFile("Database/Local.zdb");
  const struct {
    std::string options;
    std::vector<std::string> launcher;
    const char* reason;
  } cases[] = {{sound.substr(0, sound.size() / 2), {}, "Local.zdb"}, {sound, {"DISPLAY="}, "display"}};

  for (const auto& failure : cases) {
    // Written anew for each case, or the second would start from the first one's half file and
    // fail for the wrong reason.
    game.WriteFile("Database/Local.zdb", failure.options);
    game.Start({}, failure.launcher);
    EXPECT_EQ(game.WaitForExit(), 255);
    EXPECT_THAT(game.Output(), HasSubstr(failure.reason));
    EXPECT_EQ(std::ranges::count(game.Output(), '\n'), 1) << game.Output();
    EXPECT_EQ(game.ReadFile("Database/Local.zdb"), failure.options);
  }
}

// Started from a terminal, as ./play starts it, the game writes there only what its player has to know: that it
// compiles its scripts and that it goes without sound. The log file has everything.
TEST(Start, ATerminalShowsOnlyTheNoticesAndTheLogFileHasTheRest) {
  Game game;
  // The start below runs the game under script, which gives it a pseudo-terminal and, through
  // --return, passes on its exit code.
  game.Configure();
  // No sound driver by that name, whether or not the machine has a sound card.
  game.Start({}, {"ALSOFT_DRIVERS=none", "script", "--quiet", "--return", "--command"});
  game.WaitForWindow(kMainWindow);
  // The title screen has to be awaited in the log file, because the terminal is never told of it.
  game.WaitUntil("the title", [&] { return game.ReadFile("Brevanor.log").find("screen: title") != std::string::npos; });
  game.PressKey("alt+F4");
  EXPECT_EQ(game.WaitForExit(), 0);

  const std::string terminal = game.Output();
  const std::string log = game.ReadFile("Brevanor.log");
  for (const char* notice : {"Compiling the game's scripts", "No sound device opens"}) {
    EXPECT_THAT(terminal, HasSubstr(notice));
    EXPECT_THAT(log, HasSubstr(notice));
  }
  for (const char* line : {"** Param", "compiling scripts/natives/standard.znd", "screen: title"}) {
    EXPECT_THAT(terminal, Not(HasSubstr(line)));
    EXPECT_THAT(log, HasSubstr(line));
  }
  // Two line ends for the two notices, and one to spare.
  EXPECT_LE(std::ranges::count(terminal, '\n'), 3) << terminal;
}

}  // namespace

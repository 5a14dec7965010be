/*
 * Plays quick race cups by clicking through the screens, and reads the standings and choices back
 * from them. What changes the game, ShortenCups or a script, is set up before Begin. The tests
 * that count races rely on ShortenCups for a cup of two. Between them they cover the points, the
 * question asked on leaving, a locked horse and random clicking.
 */
#include <gmock/gmock.h>

#include "tests/play/harness/cup_steps.h"

namespace {

using testing::Contains;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(QuickRace, ThreeClicksLeadToTheSaddleAndTheSameHorsesScoreInEveryRace) {
  Player player({640, 480});
  ShortenCups(player);
  player.Begin();
  player.Click("Quick race");
  player.Click("Start");
  player.Click("Ride");
  player.WaitForScreen("race");
  player.PressKey("Escape");
  player.PressKey("Tab Return");
  player.Click("Continue");
  player.WaitForText("after race 1 of 2");
  const std::vector<std::string> first = RowsOf(player, "standings");
  // Row 0 stands above the ranks, so the places begin at row 1.
  ASSERT_GT(first.size(), 3u);
  // The last two cells are the points of the race and the total, which are equal after one race:
  // 10 for the winner, 8 for the second.
  EXPECT_THAT(first[1], ContainsRegex(R"(^1\|.*\|10\|10\|$)"));
  EXPECT_THAT(first[2], ContainsRegex(R"(^2\|.*\|8\|8\|$)"));

  player.Click("Next race");
  player.Click("Result only");
  player.Click("Continue");
  player.WaitForText("Cup winner");
  // Cuts off the rank and the total: "1|Name|10|10|" leaves "Name|10|". That is the name with the
  // points of the first race, which must stand in some row after the second race too, whatever the
  // rank and total are by then.
  const std::string firstWinner = first[1].substr(2, first[1].size() - 2 - std::string("10|").size());
  EXPECT_THAT(RowsOf(player, "standings"), Contains(HasSubstr(firstWinner)));

  player.Click("Another cup");
  player.WaitForText("Swallowtail Cup");
  player.PressKey("Escape");
  player.WaitForScreen("title");
  EXPECT_THAT(player.Complaints(), IsEmpty());
}

TEST(QuickRace, LeavingAsksOnlyWhileRacesAreToCome) {
  Player player({640, 480});
  ShortenCups(player);
  player.Begin();
  player.Click("Quick race");
  player.Click("Start");
  player.Click("Result only");
  player.Click("Continue");
  player.WaitForText("after race 1 of 2");
  player.Click("Leave");
  player.WaitForText("Leave the cup? You cannot come back to it.");
  player.Click("No");
  // Back does what Leave does, and never goes back to the race's result.
  player.PressKey("Escape");
  player.WaitForText("Leave the cup? You cannot come back to it.");
  player.Click("No");

  player.Click("Next race");
  player.Click("Result only");
  player.Click("Continue");
  player.WaitForText("Cup winner");
  // With both races run, Escape leads straight to the title and the question does not come.
  player.PressKey("Escape");
  player.WaitForScreen("title");
  EXPECT_THAT(player.Complaints(), IsEmpty());
}

TEST(QuickRace, ALockedHorseNeedsItsReward) {
  // Each case gets a Player of its own, made before the script is added and the program begun.
  for (const bool isRewarded : {false, true}) {
    Player player({640, 480});
    // The function is added in both cases; only the call in the second argument grants the reward.
    player.AddScript(R"(func void WinTheLastHorse() {
                          GameOpen("Database/Cup.zdb");
                          SetGameInfo("Difficulty", kDifficultyHard);
                          GrantReward(9);
                        })",
                     isRewarded ? "WinTheLastHorse();" : "");
    player.Begin();
    player.Click("Quick race");
    player.Click("Quicksilver");
    // End goes to the last horse in the list. While that one is locked, the choice stays with
    // Quicksilver, clicked first to give a known start.
    player.PressKey("End");
    if (!isRewarded) player.WaitForText("Locked.");
    EXPECT_EQ(ValueBeside(player, "You"), isRewarded ? "Comet Tail" : "Quicksilver");
  }
}

TEST(QuickRace, SurvivesFumbling) {
  Player player({640, 480});
  ShortenCups(player);
  for (int seed = 1; seed <= 2; ++seed) {
    player.Begin();
    player.Click("Quick race");
    // The labels in the list are kept out of the fumbling, which holds it to the quick race; Quit
    // would end the program too soon.
    player.Fumble(seed, 50, {"Quit", "Network game", "New career", "Load career", "Options", "Ride", "Drive", "Watch"});
    EXPECT_THAT(player.Complaints(), IsEmpty());
    // Closes the program from whatever screen the fumbling reached, so that the next seed can
    // begin it afresh.
    player.PressKey("alt+F4");
    EXPECT_EQ(player.WaitForExit(), 0);
  }
}

}  // namespace

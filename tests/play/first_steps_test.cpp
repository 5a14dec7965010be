/*
 * Plays the running game by its labels and checks the wording that the screens show. The fixture
 * gives each test a player of its own, whose screen is read either as one string of text or as
 * single sights. Clicks wait for their label, while Shown reads the screen just once, so a wait
 * comes first where a new screen has to be there. Two tests also change the career's data through
 * AlterCareer, and the last one checks its outcome in a saved career.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "tests/play/career_steps.h"

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::IsEmpty;

// What a newcomer meets in the first week: each screen that costs money or could mislead says so where it is used.
class FirstSteps : public testing::Test {
 protected:
  // Runs while the player still exists, so a complaint in the game's output fails even a test
  // whose own checks all passed.
  ~FirstSteps() override { EXPECT_THAT(player.Complaints(), IsEmpty()); }

  std::string Shown() { return player.Look().AllText(); }

  // Counts texts that equal the whole label: "Horses" does not count as "Horse".
  long TimesShown(const std::string& label) {
    const View view = player.Look();
    return std::ranges::count(view.texts, label, &Sight::label);
  }

  Player player{{800, 600}};
};

TEST_F(FirstSteps, CostsThatComeUnaskedAreToldWhenTheyBegin) {
  BeginCareer(player);
  EXPECT_THAT(Shown(), ContainsRegex("Year 1 · (Dry|Wet|Frosty) week"));
  player.Click("Ads");
  player.Click("Buy");
  EXPECT_THAT(Shown(), HasSubstr("It goes to an outside trainer at €475 a week"));
  player.Click("Yes");
  player.WaitForScreen("ads");

  player.Click("Staff");
  player.Click("See who is for hire");
  EXPECT_THAT(Shown(), HasSubstr("Estimates: once hired, morale moves them. Without a secretary, each member of staff "
                                 "adds €195 a week of bought-in paperwork."));
  // A trainer's ability stays as it is, but his morale too rises when anyone arrives.
  player.Click("job", 0.95f);
  EXPECT_THAT(Shown(),
              HasSubstr("Morale is an estimate: it rises a little on arrival, then changes from week to week."));
  // The left end takes back the step made at the right end above, so the job first shown is the
  // one hired.
  player.Click("job", 0.05f);
  player.Click("Hire");

  player.Click("Horses");
  player.Click("Training");
  EXPECT_TRUE(player.Look().Find("Trained by"));
  EXPECT_FALSE(player.WaitFor("Outside trainer").refused);

  ReturnToSections(player);
  AlterCareer(player, [&](GameJoins& db) {
    const int foal = db.FilterHorses({.stable = kPlayerStable}).at(0);
    // An age and a value of 0 make a foal that has no price yet, which the list must put into
    // words.
    db.horses.age.Set(foal, 0);
    db.horses.value.Set(foal, 0);
  });
  player.Click("Horses");
  EXPECT_THAT(Shown(), HasSubstr("Value Not valued yet"));
}

TEST_F(FirstSteps, TheCalendarNamesTheCourseOfEachRaceAndTheHorseOfEachEntry) {
  BeginCareer(player);
  BuyAdvertisedHorse(player);
  player.Click("Races");
  player.Click("Enter a horse");
  EXPECT_THAT(Shown(), HasSubstr("a fiftieth of the purse"));
  player.Click("Engage and enter");
  player.WaitFor("Withdraw");

  for (const char* tab : {"For my horse", "Week by week", "My entries"}) {
    player.Click(tab);
    EXPECT_EQ(TimesShown("Course"), 2) << tab << ": the column's heading and the caption of the race's facts";
  }
  // The loop ended on "My entries", so this counts on that tab.
  EXPECT_EQ(TimesShown("Horse"), 1) << "the column's heading";

  player.Click("Go to the races");
  player.WaitForScreen("meeting");
  EXPECT_THAT(Shown(), ContainsRegex("Race day at .+ · (Novice|Regional|National|Elite|Champion) "));
  player.Click("Next race");
  player.WaitForScreen("race card");
  EXPECT_THAT(Shown(), ContainsRegex(" This race: (Sunny|Cloudy|Rain) "));
  // Leaving the card must drop a changed stake: it is €200 here, and €100 again when the card is
  // next opened.
  player.Click("Stake", 0.95f);
  player.WaitFor("Stake: €200");
  player.PressKey("Escape");
  player.Click("Next race");
  player.WaitFor("Stake: €100");
  EXPECT_THAT(Shown(), HasSubstr("The odds are fixed once you bet;"));
}

// With no jockey within the fair share of the purse, the cheapest is offered, however the list was last sorted.
TEST_F(FirstSteps, TheJockeyOfferedBeyondTheFairFeeIsTheCheapest) {
  constexpr int kDearFee = 100'000;
  BeginCareer(player);
  BuyAdvertisedHorse(player);
  int cheapest = 0;
  AlterCareer(player, [&](GameJoins& db) {
    // Fees run from 100000 to 100060 with many ties; jockey 10, for example, gets 100030, as 10 %
    // 7 is 3.
    for (const int jockey : db.jockeys.All()) db.jockeys.salary.Set(jockey, kDearFee + 10 * (jockey % 7));
    // The eighth in the list, so that offering simply the first would fail the test. His fee of
    // 99990 is below all the others.
    cheapest = db.jockeys.All().at(7);
    db.jockeys.salary.Set(cheapest, kDearFee - 10);
  });
  player.Click("Rankings");
  player.Click("Jockeys");
  EXPECT_TRUE(player.Look().Find("Winnings, 52 weeks")) << "the figure that the entry names alike";
  player.Click("Races");
  player.Click("Enter a horse");
  const Sight jockeys = player.WaitFor("jockeys");
  EXPECT_TRUE(player.Look().Find("Winnings, 52 weeks"));
  // This is the heading of the rightmost column, clicked to leave the list in another order before
  // the dialog is cancelled.
  player.Click(jockeys.left + jockeys.width - 40, jockeys.top + 12);
  player.Click("Cancel");
  EnterSelectedRace(player);

  TestGame saved(SaveCareer(player, "Entered"));
  // Stops the test here if the count is wrong, because the next line reads the first entry.
  ASSERT_EQ(saved.db.agenda.All().size(), 1u);
  EXPECT_EQ(saved.db.agenda.jockey[saved.db.agenda.All().at(0)], cheapest);
}

}  // namespace

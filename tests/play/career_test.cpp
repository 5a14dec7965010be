/*
 * Plays a career through the screens, from the first horse into the second year, and checks what
 * came of it in the save files. The fixture's methods are stretches of that play, and their order
 * matters, because each starts from the screen where the one before it stopped. The test strings
 * them together, alters the career twice to shorten the way, and quits and restarts the program
 * once in between. The program's complaints must be empty at both ends.
 */
#include <gmock/gmock.h>

#include "tests/play/career_steps.h"

namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::SizeIs;

Keys OwnHorses(GameJoins& db) { return db.FilterHorses({.stable = kPlayerStable}); }

class Career : public testing::Test {
 protected:
  bool Shows(const std::string& label) { return player.Look().Find(label).has_value(); }

  void BuyAHorseThatCanRace() {
    player.Click("Find a horse");
    player.Click("horse ads");
    player.PressKey("Home");
    // Home selects the first ad, and each pass that still shows no open races moves one down. The
    // look comes before the key, so a first horse that qualifies is kept.
    player.WaitUntil("a horse with races open to it", [&] {
      if (!Shows("Races open to it this year: 0")) return true;
      player.PressKey("Down");
      return false;
    });
    player.Click("Buy");
    player.Click("Yes");
  }

  // Both are looked for again in the last save: one member of staff, and a building on the
  // paddock's plot.
  void HireAndBuild() {
    player.Click("Staff");
    player.Click("See who is for hire");
    player.Click("Hire");
    player.Click("Estate");
    player.Click("Paddock");
    player.Click("Build");
    player.Click("Yes");
  }

  // Does what the home screen advises, which includes entering again when an illness has cancelled the entry.
  void FollowAdviceToTheRaces() {
    player.Click("Home");
    // Each step enters a race or ends a week, so the loop stops after a year's worth of steps even
    // if the advice never comes.
    for (int step = 0; step < kWeeksPerYear && !Shows("Go to the races"); ++step) {
      if (Shows("Find a race")) {
        player.Click("Find a race");
        EnterSelectedRace(player);
        // The advice is read from the home screen, so the loop must return there.
        player.Click("Home");
      } else {
        EndWeek(player);
      }
    }
    player.Click("Go to the races");
  }

  void BetAndRide() {
    player.Click("Go to my race");
    player.Click("Place the bet");
    player.WaitFor("My bets (1)");
    player.Click(Shows("Drive") ? "Drive" : "Ride");
    player.WaitForScreen("race");
    player.PressKey("f f f");
    player.WaitForScreen("results");
    player.Click("Continue");
    player.Click("Go home");
    // The question does not always come, so it is answered only when it is on the screen.
    if (player.Look().screen == "confirm") player.Click("Yes");
    player.WaitForScreen("home");
  }

  void GoToTheNextSale() {
    EndWeek(player);
    player.Click("Sales");
    // When the sale can be entered at once, there is no seat to reserve.
    if (!Shows("Go to the sale")) player.Click("Reserve a seat");
    // EndWeek ends on the home screen, so from the second test on, the label is looked for there
    // and not among the sales.
    for (int week = 0; week < kWeeksPerYear && !Shows("Go to the sale"); ++week) EndWeek(player);
    player.Click("Go to the sale");
  }

  void OutbidEveryone() {
    player.Click("Open the bidding");
    // Each pass acts on a single look, so the bid and the sign of the sale belong to the same
    // moment. Clicking by place needs no second search for a button that may be gone by then, and
    // a refused bid is left alone until a later look.
    player.WaitUntil("the hammer", [&] {
      const View view = player.Look();
      const std::optional<Sight> bid = view.Find("bid");
      if (bid && !bid->refused) player.Click(bid->left + bid->width / 2, bid->top + bid->height / 2);
      return view.Find("Sold for").has_value();
    });
    player.PressKey("Escape");
    if (player.Look().screen == "confirm") player.Click("Yes");
    player.WaitForScreen("home");
  }

  Player player{{640, 480}};
};

TEST_F(Career, IsPlayedFromTheFirstHorseIntoTheNextYear) {
  constexpr int kPaddock = 4;
  // No other bidder can match it, and it is short of the objectives.
  constexpr int kFortune = 9'000'000;
  BeginCareer(player);
  BuyAHorseThatCanRace();
  HireAndBuild();
  FollowAdviceToTheRaces();
  BetAndRide();
  EXPECT_THAT(player.Output(), testing::HasSubstr("Player 1 take control"));

  int firstHorse = 0;
  AlterCareer(player, [&](GameJoins& db) {
    firstHorse = OwnHorses(db).at(0);
    // The race was run in this same week, so no week has passed since.
    EXPECT_EQ(db.horses.weeksSinceRace[firstHorse], 0);
    EXPECT_GT(db.players.totalStakes[kCareerPlayer], 0);
    db.players.treasury.Set(kCareerPlayer, kFortune);
  });
  GoToTheNextSale();
  OutbidEveryone();

  const std::string file = SaveCareer(player, "Spring");
  player.Click("Menu");
  player.Click("Quit");
  EXPECT_EQ(player.WaitForExit(), 0);
  EXPECT_THAT(player.Complaints(), IsEmpty());
  EXPECT_GT(TestGame(file).db.players.purchases[kCareerPlayer], 0) << "the lot was paid for";

  int age = 0;
  player.Begin();
  LoadCareer(player, "Spring");
  EndWeek(player);
  AlterCareer(player, [&](GameJoins& db) {
    age = db.horses.age[firstHorse];
    // Weeks count from 0, so this is the year's last and the next End week crosses into year 2.
    // The age is noted first, to be compared with one year more.
    db.info.week.Set(kWeeksPerYear - 1);
  });
  // EndWeek would wait for the home screen, but the new year's message has to be closed first.
  player.Click("End week");
  player.WaitForText("Year 2 begins");
  player.Click("OK");

  TestGame saved(SaveCareer(player, "New year"));
  GameJoins& db = saved.db;
  EXPECT_EQ(db.info.year.Get(), 2);
  EXPECT_EQ(db.info.week.Get(), 0);
  // One horse came from the ads and the other from the sale.
  EXPECT_THAT(OwnHorses(db), testing::AllOf(SizeIs(2), Contains(firstHorse)));
  EXPECT_EQ(db.horses.age[firstHorse], age + 1);
  EXPECT_THAT(db.FilterStaffByPlayer(kCareerPlayer), SizeIs(1));
  EXPECT_NE(db.plots.building[kPaddock], 0);
  EXPECT_THAT(db.agenda.All(), IsEmpty());
  EXPECT_THAT(player.Complaints(), IsEmpty());
}

}  // namespace

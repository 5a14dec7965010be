#include <gmock/gmock.h>

#include "core/log.h"
#include "platform/text.h"
#include "tests/play/career_steps.h"

namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The first race of a meeting is cut down to three runners when its card opens, so that a bet on any of them to be in
// the first three is sure to win.
constexpr char kThreeRunners[] = R"(
  func i32x Trim_Loop(f32x milliseconds) {
    var i32x number = 4;
    if (!IsOpen("meeting") || DbInt("CurrentRace_Desc.NbInsc", 1) == 3) return 0;
    while (number <= kMaxRunners) {
      DeleteDbRow("CurrentRace_Inscriptions", EntryOfNumber(number, Meeting_RaceOf(1)));
      number = number + 1;
    }
    SetDbInt("CurrentRace_Desc.NbInsc", 1, 3);
    return 0;
  }
  interface Trim { Trim_Loop Loop; }
)";

class RaceDay : public testing::Test {
 protected:
  ~RaceDay() override { EXPECT_THAT(player.Complaints(), IsEmpty()); }

  // An unraced four-year-old thoroughbred, for which the first week has races, though not the first of the day.
  void BeginWithAHorse() {
    BeginCareer(player);
    AlterCareer(player, [&](GameJoins& db) {
      horse = db.horses.All().back();
      // Stored names are in the game's own encoding, and the screen is read in UTF-8.
      name = platform::ToUtf8(db.horses.name[horse]);
      db.horses.stable.Set(horse, kPlayerStable);
      db.horses.status.Set(horse, HorseStatus::Active);
      db.horses.breed.Set(horse, Breed::Gallop);
      db.horses.age.Set(horse, 4);
      for (const Field<int>* nothing : {&db.horses.gains, &db.horses.racesRun, &db.horses.weeksIll,
                                        &db.horses.weeksInjured, &db.horses.boardingWeeks}) {
        nothing->Set(horse, 0);
      }
      money = db.players.treasury[kCareerPlayer];
    });
    player.Click("Races");
  }

  Player player{{640, 480}};
  int horse = 0;
  std::string name;
  int money = 0;
};

TEST_F(RaceDay, ABetIsPaidOnceAndTheAccountsAddUp) {
  constexpr int kStake = 100;
  player.AddScript(kThreeRunners, "MountComponent(shellRoot, NewObject(Trim));");
  BeginWithAHorse();
  EnterSelectedRace(player);
  player.Click("Withdraw");
  player.Click("Yes");
  EnterSelectedRace(player);
  player.Click("Go to the races");

  player.Click("Next race");
  EXPECT_THAT(player.Look().AllText(),
              HasSubstr("The horse you pick must win. It pays the stake times the odds, and the stake back."))
      << "the slip says how the odds on the card are paid";
  player.Click("Bet type", 0.95f);
  player.Click("Bet type", 0.95f);
  EXPECT_THAT(player.Look().AllText(), HasSubstr("The horse you pick must be in the first three."))
      << "none of the runners is the player's";
  player.Click("Place the bet");
  player.Click("My bets (1)");
  EXPECT_THAT(player.Look().AllText(),
              ContainsRegex("Bet Top three Horses [0-9]+ Odds Fixed at [0-9]+\\.[0-9]/1 Stake €100"))
      << "the odds taken, in the column of the odds";
  player.PressKey("Escape");
  EXPECT_TRUE(player.WaitFor("Go to my race").refused);
  EXPECT_TRUE(player.WaitFor("Go home").refused);
  player.Click("Next race");
  player.Click("Result only");
  player.WaitForText("Won or lost");
  player.Click("Continue");

  player.Click("Go to my race");
  player.WaitFor("My bets (0)");
  player.Click("Result only");
  player.Click("Continue");
  player.Click("Go home");
  player.Click("Yes");
  player.WaitForScreen("home");
  player.Click("Races");
  EXPECT_TRUE(player.WaitFor("Go to the races").refused);

  const TestGame saved(SaveCareer(player, "Evening"));
  const GameJoins& db = saved.db;
  ASSERT_EQ(db.agenda.Count(), 1);
  const int fee = db.jockeys.salary[db.agenda.jockey[db.agenda.KeyAt(0)]];
  const int prize = db.horses.gains[horse];
  const int payout = db.players.betIncome[kCareerPlayer];
  EXPECT_EQ(db.horses.racesRun[horse], 1);
  EXPECT_EQ(db.players.totalStakes[kCareerPlayer], kStake) << "grows each time that the bet is settled";
  EXPECT_GE(payout, kStake);
  EXPECT_GT(fee, 0);
  EXPECT_EQ(db.players.treasury[kCareerPlayer], money - fee - kStake + payout + prize);
  EXPECT_EQ(db.bets.Count() + db.entries.Count(), 0);
}

// Watched, the horse is ridden by its jockey, but it is still the player's: its result is among their messages, and
// once the meeting is over it is no longer flagged as running this week.
TEST_F(RaceDay, AWatchedRaceIsReportedAndLeavesNoFlag) {
  BeginWithAHorse();
  EnterSelectedRace(player);
  player.Click("Horses");
  EXPECT_THAT(player.Look().AllText(), HasSubstr("This week"));
  player.Click("Home");
  player.Click("Go to the races");
  player.Click("Go to my race");
  player.Click("Watch");
  player.WaitForScreen("race");
  player.PressKey("f f f");
  player.WaitForScreen("results");
  EXPECT_THAT(player.Output(), HasSubstr("lose control"));
  EXPECT_THAT(player.Look().AllText(), AllOf(HasSubstr("“"), Not(HasSubstr("You rode"))));
  player.Click("Continue");
  player.Click("Go home");
  if (player.Look().screen == "confirm") player.Click("Yes");
  player.WaitForScreen("home");
  EXPECT_THAT(player.Look().AllText(), ContainsRegex(" finished [0-9]+(st|nd|rd|th) at "));
  player.Click("Horses");
  EXPECT_THAT(player.Look().AllText(), Not(HasSubstr("This week")));
  // Until the week ends, the entry is still among the player's, with its result.
  player.Click("Races");
  player.Click("My entries");
  const std::string entry = player.Look().AllText();

  const TestGame saved(SaveCareer(player, "Watched"));
  const GameJoins& db = saved.db;
  const Keys results = Where(db.informations.All(), db.informations.text, FormattedText::RaceResult);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(db.informations.horse[results.front()], horse);
  EXPECT_EQ(db.informations.number[results.front()], db.horses.lastPlace[horse]);
  EXPECT_THAT(entry, ContainsRegex(FormatText("Place %d(st|nd|rd|th) / %d", db.horses.lastPlace[horse],
                                              db.horses.lastFieldSize[horse])));
}

// The jockey has no story of a race that the player rode, neither straight after it nor when its result is opened
// again from the meeting.
TEST_F(RaceDay, ARiddenRaceIsThePlayersToTellOf) {
  BeginWithAHorse();
  EnterSelectedRace(player);
  player.Click("Go to the races");
  player.Click("Go to my race");
  player.Click("Ride");
  player.WaitForScreen("race");
  player.PressKey("f f f");
  player.WaitForScreen("results");
  EXPECT_THAT(player.Look().AllText(), AllOf(HasSubstr("You rode this race yourself."), Not(HasSubstr("“"))));
  player.Click("Continue");

  player.WaitForScreen("meeting");
  player.Click(name);
  player.Click("Result");
  player.WaitForScreen("results");
  EXPECT_THAT(player.Look().AllText(),
              AllOf(HasSubstr(name), HasSubstr("You rode this race yourself."), Not(HasSubstr("“"))));
}

// A horse entered at a meeting that the player does not go to is withdrawn when the week ends, and the player is told.
TEST_F(RaceDay, AnEntryMissedByEndingTheWeekIsToldOf) {
  BeginWithAHorse();
  EnterSelectedRace(player);
  player.Click("End week");
  player.Click("End week anyway");
  player.WaitForText(name + " is withdrawn from a race: ");

  const TestGame saved(SaveCareer(player, "Missed"));
  const GameJoins& db = saved.db;
  const Keys withdrawn = Where(db.informations.All(), db.informations.text, FormattedText::EntryWithdrawn);
  ASSERT_EQ(withdrawn.size(), 1u);
  const int race = db.informations.number[withdrawn.front()];
  EXPECT_EQ(db.informations.horse[withdrawn.front()], horse);
  EXPECT_EQ(db.informations.racecourse[withdrawn.front()], db.tracks.racecourse[db.calendar.track[race]]);
  EXPECT_EQ(db.calendar.week[race], 0);
  EXPECT_EQ(db.horses.racesRun[horse], 0);
  EXPECT_THAT(db.agenda.All(), IsEmpty());

  // French writes the month in small letters within a sentence.
  ChangeLanguage(player, 2);
  player.WaitForText(", janvier, semaine 1.");
}

// A race that the calendar shows says why none of the player's horses may run in it, and with what winnings.
TEST_F(RaceDay, ARaceClosedToTheHorseSaysWhy) {
  BeginWithAHorse();
  player.Click("Week by week");
  player.Click("3-year-olds");
  EXPECT_TRUE(player.WaitFor("Enter a horse").refused);
  EXPECT_THAT(player.Look().AllText(), HasSubstr("Closed to " + name + " Too old for this race."));
  // Down the week's list to the 4-year-olds' race of the next level, which asks for winnings.
  player.Click("4-year-olds");
  EXPECT_FALSE(player.WaitFor("Enter a horse").refused);
  EXPECT_THAT(player.Look().AllText(), Not(HasSubstr("Closed to")));
  player.PressKey("Down Down Down Down Down Down Down");
  player.WaitForText("Closed to " + name + " Has won €0: too little.");
}

// The entry of a horse that has since won more than its race allows stands: the calendar and the race card say so, and
// the horse runs.
TEST_F(RaceDay, AnEntryThatTheHorseOutgrowsStandsAndSaysSo) {
  BeginWithAHorse();
  EnterSelectedRace(player);
  AlterCareer(player, [&](GameJoins& db) {
    const int row = db.agenda.KeyAt(0);
    db.horses.gains.Set(horse, db.calendar.maxGains[db.agenda.event[row]] + 1);
  });
  player.Click("Races");
  player.Click("My entries");
  player.WaitForText("It has won too much since it was entered, but the entry stands.");
  player.Click("Go to the races");
  player.Click("Go to my race");
  player.WaitForText(name +
                     " has won more than this race allows since it was entered, but an entry made in time stands: "
                     "it runs.");
  player.Click("Result only");
  player.Click("Continue");
  player.Click("Go home");
  if (player.Look().screen == "confirm") player.Click("Yes");
  player.WaitForScreen("home");

  const TestGame saved(SaveCareer(player, "Outgrown"));
  EXPECT_EQ(saved.db.horses.racesRun[horse], 1);
}

TEST_F(RaceDay, RandomInputDoesNoHarmToTheCalendar) {
  const std::vector<std::string> avoided = {"End week",  "Save career", "Menu",           "Home",   "Horses",
                                            "Ads",       "Sales",       "Staff",          "Estate", "Budget",
                                            "Your time", "Rankings",    "Go to the races"};
  BeginWithAHorse();
  // A step at a time, since Escape leads home.
  for (int step = 0; step < 50; ++step) {
    player.Fumble(step, 1, avoided);
    if (player.Look().screen == "home") player.Click("Races");
  }
}

TEST_F(RaceDay, RandomInputDoesNoHarmToAMeeting) {
  BeginWithAHorse();
  EnterSelectedRace(player);
  player.Click("Go to the races");
  player.Click("Go to my race");
  player.WaitForScreen("race card");
  player.Fumble(1, 80, {"Ride", "Watch", "Back", "Go home", "Yes", "Menu", "Quit", "Options", "Title screen"});
}

}  // namespace

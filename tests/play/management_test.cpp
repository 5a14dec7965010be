/*
 * Plays a career through the game's own screens and then opens the saved files to check that the
 * clicks reached the database. Each test drives the fixture's player by clicks, keys and visible
 * text, waiting for a text or screen wherever the next step depends on it. A career saved with
 * SaveCareer is opened as a TestGame, whose tables are compared with what was done or forecast.
 * Weeks are stored from 0, so a stored 1 is the week that the screen calls 2.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "database/database.h"
#include "tests/play/career_steps.h"

namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::Ge;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Le;
using testing::Not;
using testing::SizeIs;
using testing::UnorderedElementsAre;

class Management : public testing::Test {
 protected:
  // The body of a destructor runs before the members are destroyed, so the player can still be
  // asked here. Every test of the fixture thus also fails on a complaint, even one that returned
  // early, and the random ones rest on this check alone.
  ~Management() override { EXPECT_THAT(player.Complaints(), IsEmpty()); }

  std::string Shown() { return player.Look().AllText(); }

  // The budget's "Balance after that", shown as "€A to €B" while the trainer's work is still to be drawn.
  std::pair<int, int> BalanceRange() {
    // One look serves for both the caption and the texts, so that their positions belong to the
    // same picture.
    const View view = player.Look();
    const std::optional<Sight> caption = view.Find("Balance after that");
    EXPECT_TRUE(caption);
    if (!caption) return {};
    for (const Sight& text : view.texts) {
      const size_t to = text.label.find(" to ");
      // The range is a text of its own, recognised by standing at the same height as the caption.
      if (text.top != caption->top || to == std::string::npos) continue;
      const auto amount = [](std::string shown) {
        // Only digits are kept: "€330,100" becomes 330100, and a minus sign would be lost with the
        // rest. The cast matters because the bytes of "€" may be negative as char, which isdigit
        // does not accept.
        std::erase_if(shown, [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); });
        return std::stoi(shown);
      };
      // The second part still begins with " to ", which the digit filter removes.
      return {amount(text.label.substr(0, to)), amount(text.label.substr(to))};
    }
    ADD_FAILURE() << "no range beside the balance";
    return {};
  }

  // A directory is listed in no particular order, so more than one name has to be compared
  // regardless of order.
  std::vector<std::string> SaveFiles() const {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(player.Path("Saves")))
      names.push_back(file.path().filename());
    return names;
  }

  Player player{{640, 480}};
};

TEST_F(Management, EveryDecisionReachesTheDatabase) {
  constexpr int kFeedStore = 2;
  constexpr int kPaddock = 4;
  player.Begin();
  player.Click("New career");
  // The button is there from the start but refuses until the form is filled in.
  EXPECT_TRUE(player.WaitFor("Start career").refused);
  // The spaces around the name are deliberate: the database must hold "Ann" without them.
  player.Fill("owner", " Ann ");
  player.Fill("stable", "Moorside");
  // A click near the right end of the control moves the choice on; the save must then say Hard,
  // and pattern 3 for the next control.
  player.Click("difficulty", 0.95f);
  player.Click("pattern", 0.95f);
  player.Click("Solmarra");
  player.Click("Start career");
  player.WaitForText("Buy your first horse");
  EXPECT_THAT(Shown(), HasSubstr("€340,000"));

  player.Click("Staff");
  // Two are hired and one dismissed, so the single employee found in the save proves both the
  // hiring and the dismissal.
  for (int lad = 0; lad < 2; ++lad) {
    player.Click("For hire");
    player.Click("Hire");
  }
  player.Click("Dismiss");
  player.Click("Yes");
  player.Click("Estate");
  player.Click("Pool");
  EXPECT_TRUE(player.WaitFor("Build").refused);
  player.Click("Paddock");
  player.Click("Build");
  player.Click("Yes");
  player.Click("Your time");
  player.Click("Look after a building");
  player.Click("OK");
  player.Click("Budget");
  player.Click("Take a loan");
  player.Click("Borrow");
  player.WaitForText("You are repaying a loan");
  // The forecast has to be read before the week ends, since it is compared with the treasury that
  // the week's end leaves.
  const int forecast = TestGame(SaveCareer(player, "Before")).db.players.forecast[kCareerPlayer];
  EndWeek(player);
  EXPECT_THAT(Shown(), AllOf(HasSubstr("January, week 2"), HasSubstr("The builders have finished: Paddock, level 1.")));

  const TestGame saved(SaveCareer(player, "After"));
  const GameJoins& db = saved.db;
  EXPECT_EQ(db.info.difficulty.Get(), Difficulty::Hard);
  EXPECT_EQ(db.stables.owner[kPlayerStable], "Ann");
  EXPECT_EQ(db.stables.name[kPlayerStable], "Moorside");
  EXPECT_EQ(db.stables.patterns[0][kPlayerStable], 3);
  EXPECT_THAT(Where(db.staff.All(), db.staff.player, kCareerPlayer), SizeIs(1));
  EXPECT_EQ(db.plots.building[kPaddock], db.plots.firstLevel[kPaddock]);
  EXPECT_EQ(db.ownerPlanning.slots[CodeOf(OwnerTask::Upkeep)][0][kCareerPlayer], kFeedStore);
  // The first weekly repayment has been made, which takes one week off the year.
  EXPECT_EQ(db.players.loanWeeksLeft[kCareerPlayer], kWeeksPerYear - 1);
  // No horse is owned, so nothing is left to chance and the forecast must be exact. The rough
  // check that follows expects 379,500, give or take 3,000, so that a forecast and a treasury that
  // are wrong in the same way do not pass.
  EXPECT_EQ(db.players.treasury[kCareerPlayer], forecast);
  // The loan has come in and the paddock, at 70% of its price, has gone out; the rest is one week's running costs.
  EXPECT_NEAR(forecast, 340'000 + 50'000 - 7'000 - 3'500, 3'000);
  EXPECT_EQ(db.players.purchases[kCareerPlayer], 0);
}

// The trainer gives his horse a lad only at the week's end, but the forecast and the advice already count on it.
TEST_F(Management, TheForecastIsWhatTheWeeksEndChargesButForChance) {
  // The widest gap allowed between the forecast and the outcome, left open by the work that the
  // trainer picks.
  constexpr int kDearestFacility = 90;
  BeginCareer(player);
  BuyAdvertisedHorse(player);
  player.Click("Staff");
  player.Click("For hire");
  player.Click("Hire");
  player.Click("For hire");
  // The hiring screen opens on another job, so the choice is moved on until the description is the
  // trainer's.
  player.Click("job");
  player.WaitForText("Plans the work of horses");
  player.Click("Hire");
  player.Click("Horses");
  player.Click("Training");
  player.Click("Your trainer");
  player.PressKey("Escape");
  player.Click("Staff");
  player.WaitForText("Horses without a lad 0");
  player.Click("Budget");
  player.WaitForText("The work that your trainer picks decides the exact sum. Chance may add a vet's bill.");
  const auto [least, most] = BalanceRange();
  // With equal ends, the checks against the range below would say nothing about the trainer's
  // choice.
  EXPECT_GT(most, least);

  const int forecast = TestGame(SaveCareer(player, "Before")).db.players.forecast[kCareerPlayer];
  // The stored forecast is the upper end of the range, the balance if the trainer's work costs
  // least.
  EXPECT_EQ(most, forecast);
  EndWeek(player);
  const TestGame after(SaveCareer(player, "After"));
  const GameJoins& db = after.db;
  int bills = 0;
  // Vet's bills come by chance and are not in the forecast, so they are added up from the messages
  // that announce them.
  for (const int information : db.informations.All()) {
    const FormattedText text = db.informations.text[information];
    if (text == FormattedText::HorseIll || text == FormattedText::HorseInjured)
      bills += db.informations.number[information];
  }
  // What remains after the bills is the cost of the trainer's pick. With a forecast of 300,000,
  // bills of 400 and a treasury of 299,550 it is 50, which lies within 0 to 90.
  EXPECT_THAT(forecast - bills - db.players.treasury[kCareerPlayer], AllOf(Ge(0), Le(kDearestFacility)));
  EXPECT_THAT(db.players.treasury[kCareerPlayer] + bills, AllOf(Ge(least), Le(most)));
}

TEST_F(Management, SavesStayInTheirFolderAndFailuresCostNothing) {
  // Two files that must be listed but not loaded: one is no database at all, the other is a
  // database but not a career.
  player.WriteFile("Saves/Torn.zdb", "no database");
  player.WriteFile("Saves/Settings.zdb", player.ReadFile("Database/Local.zdb"));
  BeginCareer(player);
  player.Click("Save career");
  // The first name would lead out of the folder, the second holds a backslash and the third is
  // blank. Return must not get round the refused button either.
  for (const char* name : {"../Database/Local", "a\\b", " "}) {
    player.Fill("save name", name);
    player.PressKey("Return");
    EXPECT_TRUE(player.WaitFor("Save").refused) << name;
  }
  player.PressKey("Escape");
  SaveCareer(player, "Sound");
  const std::string firstWeek = player.ReadFile("Saves/Sound.zdb");
  // A week is played so that the career differs from its save; otherwise an unwanted overwrite
  // would leave the same contents and go unnoticed.
  EndWeek(player);

  player.Click("Save career");
  // The name differs from the existing save only in its capitals and must still count as the same
  // one.
  player.Fill("save name", "SOUND");
  player.Click("Save");
  player.WaitForText("Replace it?");
  player.Click("No");
  // Without its folder the save cannot be written. It has to be back before the files are compared
  // below.
  std::filesystem::rename(player.Path("Saves"), player.Path("Elsewhere"));
  player.Click("Save");
  player.WaitForText("could not be saved");
  std::filesystem::rename(player.Path("Elsewhere"), player.Path("Saves"));
  player.PressKey("Escape Escape");
  EXPECT_EQ(player.ReadFile("Saves/Sound.zdb"), firstWeek);
  EXPECT_THAT(SaveFiles(), UnorderedElementsAre("Settings.zdb", "Sound.zdb", "Torn.zdb"));

  player.Click("Menu");
  player.Click("Title screen");
  // The failed save must not have marked the career as saved, so leaving still warns.
  player.WaitForText("since your last save will be lost");
  player.Click("Yes");
  player.Click("Load career");
  for (const char* name : {"Torn", "Settings"}) {
    player.DoubleClick(name);
    player.WaitForText("cannot be loaded");
    player.Click("OK");
  }
  player.PressKey("Escape");
  // The accented name shows that such a file can be listed and loaded. It still holds the first
  // week, although play had gone on to the second.
  std::filesystem::rename(player.Path("Saves/Sound.zdb"), player.Path("Saves/Écurie.zdb"));
  LoadCareer(player, "Écurie");
  EXPECT_THAT(Shown(), HasSubstr("January, week 1"));

  EndWeek(player);
  player.PressKey("alt+F4");
  EXPECT_EQ(player.WaitForExit(), 0);
  EXPECT_EQ(TestGame(player.Path("Saves/Autosave.zdb")).db.info.week.Get(), 1);
}

// Looking round the sections after a save loses nothing, and the list of saves names the week as the career does.
TEST_F(Management, LeavingAsksOnlyAfterPlayAndTheSavesSayWhenAsTheCareerDoes) {
  BeginCareer(player);
  EndWeek(player);
  SaveCareer(player, "Looked");
  // Visits three sections by their keys and then asks for the title screen, without answering any
  // question that comes up.
  const auto lookRound = [&] {
    for (const auto& [key, section] :
         {std::pair{"F2", "horses"}, std::pair{"F3", "calendar"}, std::pair{"F1", "home"}}) {
      player.PressKey(key);
      player.WaitForScreen(section);
    }
    player.Click("Menu");
    player.Click("Title screen");
  };
  // The title screen must come directly; a question would keep the wait below from ending.
  lookRound();
  player.WaitForScreen("title");
  player.Click("Load career");
  EXPECT_THAT(Shown(), HasSubstr("Year 1, January, week 2"));
  player.Click("Looked");
  player.Click("Load");
  player.WaitForScreen("home");
  EndWeek(player);
  lookRound();
  player.WaitForText("since your last save will be lost");
}

// The autosave is one file in every language, named in the language in use. Older versions named it in the language of
// the moment, and such a file is still the autosave: it is listed under today's name, loads, and is replaced.
TEST_F(Management, ThereIsOneAutosaveWhateverTheLanguage) {
  BeginCareer(player);
  player.PressKey("alt+F4");
  EXPECT_EQ(player.WaitForExit(), 0);
  // Puts the autosave under its French name, as an older version would have left it.
  std::filesystem::rename(player.Path("Saves/Autosave.zdb"), player.Path("Saves/Sauvegarde auto.zdb"));

  player.Begin();
  player.Click("Load career");
  EXPECT_THAT(Shown(), AllOf(HasSubstr("Autosave"), Not(HasSubstr("Sauvegarde"))));
  player.PressKey("Escape");
  LoadCareer(player, "Autosave");
  EndWeek(player);
  ChangeLanguage(player, 1);
  player.PressKey("alt+F4");
  EXPECT_EQ(player.WaitForExit(), 0);
  // Leaving the game in German must write the one autosave and remove the file with the French
  // name.
  EXPECT_THAT(SaveFiles(), ElementsAre("Autosave.zdb"));
  EXPECT_EQ(TestGame(player.Path("Saves/Autosave.zdb")).db.info.week.Get(), 1);
  // Now two files count as the autosave, the second under its German name, and the list must still
  // show one.
  std::filesystem::copy(player.Path("Saves/Autosave.zdb"), player.Path("Saves/Automatisch.zdb"));

  // In French, which writes the months in small letters within a date.
  player.Begin();
  player.Click("Optionen");
  player.Click("Language", 0.05f);
  player.PressKey("Escape");
  player.Click("Charger");
  const std::string listed = Shown();
  EXPECT_THAT(listed, AllOf(HasSubstr("Sauvegarde auto"), HasSubstr("Ann\u00e9e 1, janvier, semaine 2"),
                            Not(HasSubstr("Autosave")), Not(HasSubstr("Automatisch"))));
  // The first and the last occurrence are the same, so the entry is listed exactly once.
  EXPECT_EQ(listed.find("Sauvegarde auto"), listed.rfind("Sauvegarde auto"));
}

// Replacing a save is saving, and a look at the menu, the options or the saves afterwards changes nothing, so
// quitting then asks nothing.
TEST_F(Management, NothingIsUnsavedAfterASaveThatReplacesAnother) {
  BeginCareer(player);
  SaveCareer(player, "Twice");
  EndWeek(player);
  player.Click("Save career");
  player.Fill("save name", "Twice");
  player.PressKey("Return");
  player.WaitForText("Replace it?");
  player.Click("Yes");
  player.WaitForScreen("home");
  // The file must hold the second week, which shows that it was really replaced before the unsaved
  // state is tested.
  EXPECT_EQ(TestGame(player.Path("Saves/Twice.zdb")).db.info.week.Get(), 1);
  player.Click("Save career");
  player.Click("Cancel");
  player.Click("Menu");
  player.Click("Back to the stable");
  player.Click("Menu");
  player.Click("Options");
  player.PressKey("Escape Escape");
  player.WaitForScreen("home");
  player.Click("Menu");
  player.Click("Quit");
  EXPECT_EQ(player.WaitForExit(), 0);
}

// The first week puts the stables, horses and jockeys into their rankings all at once, each climb under its own.
TEST_F(Management, TheNewsSaysInWhichRankingAClimbIs) {
  BeginCareer(player);
  EndWeek(player);
  // The second pattern catches a sentence that ends right after the number and so names no
  // ranking.
  EXPECT_THAT(Shown(), AllOf(ContainsRegex("climbs to number [0-9]+ among the (stables|horses|jockeys)\\."),
                             Not(ContainsRegex("climbs to number [0-9]+\\."))));
}

TEST_F(Management, AnObjectiveIsRewardedOnceAndAMissedMeetingIsRunWithoutThePlayer) {
  Keys races;
  BeginCareer(player);
  AlterCareer(player, [&](GameJoins& db) {
    db.players.treasury.Set(kCareerPlayer, 15'000'000);
    const int first = db.FilterCalendar({.type = EventType::Race, .week = 0, .group = 1}).at(0);
    // The whole meeting is cleared of winners, so that any winner found later comes from the
    // week's end.
    races = Where(db.calendar.All(), db.calendar.meeting, db.calendar.meeting[first]);
    for (const int race : races) db.calendar.placedHorses[0].Set(race, 0);
    // The entry in the agenda commits the player to the meeting, which is why ending the week asks
    // for a confirmation.
    const int row = db.agenda.Add();
    db.agenda.type.Set(row, EventType::Meeting);
    db.agenda.event.Set(row, first);
  });
  player.Click("End week");
  player.Click("End week anyway");
  player.WaitForText("January, week 2");

  const TestGame saved(SaveCareer(player, "Rich"));
  EXPECT_THAT(saved.db.agenda.All(), IsEmpty());
  // Where picks the races still without a winner; if that is all of them, the meeting was not run.
  EXPECT_NE(Where(races, saved.db.calendar.placedHorses[0], 0), races) << "no race has a winner";
  EXPECT_THAT(Where(saved.db.objectives.All(), saved.db.objectives.reached, true),
              ElementsAre(CodeOf(Objective::Fortune)));
  // The reward is also kept outside the career, in the local database, where a second one would
  // show as a second row.
  Database options;
  ASSERT_EQ(options.Load(player.Path("Database/Local.zdb")), FileStatus::Ok);
  EXPECT_EQ(options.FindTable("Rewards")->GetNumRows(), 1);
  EXPECT_EQ(options.GetIntData("Rewards.fkIDJockey", RowRefMode::Index, 0),
            saved.db.objectives.rewardJockey[CodeOf(Objective::Fortune)]);
}

TEST_F(Management, RandomInputDoesNoHarmToANewCareer) {
  player.Begin();
  player.Click("New career");
  player.Fumble(1, 60, {"Quit", "Back", "Start career", "Network game"});
}

// In short bursts, since Escape leads away from a section.
TEST_F(Management, RandomInputDoesNoHarmToTheSections) {
  const std::vector<std::string> sections = {"Home", "Staff", "Estate", "Your time", "Budget", "Rankings"};
  std::vector<std::string> avoided = {"Quit",  "Options", "Title screen", "Horses",
                                      "Races", "Ads",     "Sales",        "Find a horse"};
  // The sections themselves are avoided too, so that a burst stays in the one it was meant for.
  avoided.insert(avoided.end(), sections.begin(), sections.end());
  BeginCareer(player);
  // Twelve bursts visit each of the six sections twice, and the burst number makes the second
  // visit differ from the first.
  for (size_t burst = 0; burst < 2 * sections.size(); ++burst) {
    ReturnToSections(player);
    player.Click(sections[burst % sections.size()]);
    player.Fumble(burst, 15, avoided);
  }
}

}  // namespace

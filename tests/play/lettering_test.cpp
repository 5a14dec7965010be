#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>

#include "database/database.h"
#include "platform/text.h"
#include "tests/play/career_steps.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

struct Wording {
  std::string language;
  std::string newCareer;
  // How the calendar's weeks and levels begin, which must never be cut short.
  std::vector<std::string> words;
};

// Makes the last horse the player's: a galloper of four, fit, that has run and won nothing. Gives it.
int TakeTheLastHorse(GameJoins& db) {
  const int horse = db.horses.All().back();
  db.horses.stable.Set(horse, kPlayerStable);
  db.horses.status.Set(horse, HorseStatus::Active);
  db.horses.breed.Set(horse, Breed::Gallop);
  db.horses.age.Set(horse, 4);
  for (const Field<int>* nothing :
       {&db.horses.gains, &db.horses.racesRun, &db.horses.weeksIll, &db.horses.weeksInjured}) {
    nothing->Set(horse, 0);
  }
  return horse;
}

bool IsCutShort(const std::string& label, const std::vector<std::string>& words) {
  const std::string ellipsis = "\u2026";
  if (!label.ends_with(ellipsis)) return false;
  const std::string kept = label.substr(0, label.size() - ellipsis.size());
  for (const std::string& word : words) {
    if (word.starts_with(kept) || kept.starts_with(word)) return true;
  }
  return false;
}

// The longest words of when a race is, and of its level, fit the calendar in the smallest mode and in the usual one.
TEST(Calendar, SaysWhenAndAtWhatLevelInFullInTheLongerLanguages) {
  const std::vector<Wording> wordings = {
      {"French", "Nouvelle carri\u00e8re", {"Cette semaine", "Dans ", "D\u00e9butant", "R\u00e9gional", "National"}},
      {"Dutch",
       "Nieuwe carri\u00e8re",
       {"Deze week", "Volgende week", "Over ", "Nieuweling", "Regionaal", "Nationaal"}},
      {"German", "Neue Karriere", {"Diese Woche", "N\u00e4chste Woche", "In ", "Neuling", "Regional", "National"}}};
  for (const auto& [wording, screen] : [&] {
         std::vector<std::pair<Wording, platform::Size>> cases;
         for (const Wording& wording : wordings) {
           for (const platform::Size screen : {platform::Size{640, 480}, platform::Size{1024, 768}}) {
             cases.emplace_back(wording, screen);
           }
         }
         return cases;
       }()) {
    Player player(screen, wording.language);
    player.Begin();
    player.Click(wording.newCareer);
    player.Fill("owner", "Ann");
    player.PressKey("Return");
    player.WaitForScreen("home");
    player.PressKey("F4");
    player.WaitForScreen("ads");
    player.PressKey("Return");
    player.WaitForScreen("confirm");
    player.PressKey("Return");
    player.WaitForScreen("ads");
    player.PressKey("F3");
    player.WaitForScreen("calendar");
    for (const Sight& text : player.Look().texts) {
      EXPECT_FALSE(IsCutShort(text.label, wording.words))
          << wording.language << " at " << screen.width << ": " << text.label;
    }
    EXPECT_THAT(player.Complaints(), IsEmpty());
  }
}

// Within a table, the headings, the figures and the names that a test gave which end in "…". The other names are
// drawn at random.
std::vector<std::string> CutShortIn(const View& view, const std::string& table, const std::vector<std::string>& names) {
  constexpr int kHeadingHeight = 20;
  const Sight area = view.Find(table).value();
  std::vector<std::string> cut;
  for (const Sight& text : view.texts) {
    const bool isInside = text.left >= area.left && text.left < area.left + area.width && text.top >= area.top &&
                          text.top < area.top + area.height;
    const bool isHeading = text.top < area.top + kHeadingHeight;
    if (!isInside || !text.label.ends_with("\u2026")) continue;
    const bool isFigure = std::ranges::any_of(text.label, [](unsigned char c) { return std::isdigit(c) != 0; });
    if (isHeading || isFigure || IsCutShort(text.label, names)) cut.push_back(text.label);
  }
  return cut;
}

// The labels by which a meeting is reached in a language, and how far from English it is in the options.
struct RaceDayWording {
  int steps;
  float along;
  std::vector<std::string> labels;
};

// A runner's jockey, and the player's horse with its place, fit the lists of the day in the smallest mode.
TEST(RaceCard, NamesTheRunnersTheirJockeysAndPlacesInFull) {
  // The jockey's is the longest of the names that a career draws.
  const std::vector<std::string> kNames = {"Aubemont Marquis", "Delphine Montfaucon"};
  const std::vector<RaceDayWording> wordings = {
      {0,
       0,
       {"Races", "Enter a horse", "Engage and enter", "Go to the races", "Go to my race", "Result only", "Continue"}},
      {1,
       0.05f,
       {"Rennen", "Pferd nennen", "Buchen und nennen", "Zur Rennbahn", "Zu meinem Rennen", "Nur Ergebnis", "Weiter"}},
      {2,
       0.05f,
       {"Courses", "Engager un cheval", "Engager", "Aller aux courses", "Aller \u00e0 ma course", "R\u00e9sultat seul",
        "Continuer"}},
      {2,
       0.95f,
       {"Koersen", "Paard inschrijven", "Inschrijven", "Naar de renbaan", "Naar mijn koers", "Alleen uitslag",
        "Verder"}}};
  for (const RaceDayWording& wording : wordings) {
    SCOPED_TRACE(wording.labels.front());
    Player player({640, 480});
    BeginCareer(player);
    AlterCareer(player, [&](GameJoins& db) {
      const int horse = TakeTheLastHorse(db);
      // Far behind, for a place of two figures.
      for (const Field<float>* ability : {&db.horses.power, &db.horses.endurance, &db.horses.acceleration}) {
        ability->Set(horse, 1);
      }
      for (const int other : db.horses.All()) db.horses.name.Set(other, kNames[0]);
      for (const int jockey : db.jockeys.All()) db.jockeys.name.Set(jockey, kNames[1]);
    });
    ChangeLanguage(player, wording.steps, wording.along);
    for (size_t i = 0; i < 5; ++i) player.Click(wording.labels[i]);
    player.WaitForScreen("race card");
    EXPECT_THAT(CutShortIn(player.Look(), "runners", kNames), IsEmpty());
    player.Click(wording.labels[5]);
    player.Click(wording.labels[6]);
    player.WaitForScreen("meeting");
    const View meeting = player.Look();
    EXPECT_THAT(meeting.AllText(), HasSubstr("Aubemont Marquis ("));
    EXPECT_THAT(CutShortIn(meeting, "meeting", kNames), IsEmpty());
    EXPECT_THAT(player.Complaints(), IsEmpty());
  }
}

// The tallest text above the foot of the band at the top of a page, or below it.
Sight Tallest(const View& view, int screenWidth, bool inTheBand) {
  constexpr int kBandHeight = 56;
  Sight tallest;
  for (const Sight& text : view.texts) {
    if ((text.top < kBandHeight * screenWidth / 800) == inTheBand && text.height > tallest.height) tallest = text;
  }
  return tallest;
}

// Where the band has room, a meeting's title keeps the large letters of the race's name under it, in the language
// whose title is longest.
TEST(Meeting, TitleKeepsItsLargeLettersWhereTheBandHasRoom) {
  constexpr auto kValdorenne = static_cast<LocalText>(2110);
  constexpr auto kChampion = static_cast<LocalText>(2405);
  for (const int width : {640, 800, 1024}) {
    SCOPED_TRACE(width);
    Player player({width, width * 3 / 4});
    BeginCareer(player);
    AlterCareer(player, [&](GameJoins& db) {
      TakeTheLastHorse(db);
      for (const int course : db.racecourses.All()) db.racecourses.town.Set(course, kValdorenne);
      for (const int level : db.levels.All()) db.levels.name.Set(level, kChampion);
    });
    ChangeLanguage(player, 1);
    for (const std::string label : {"Rennen", "Pferd nennen", "Buchen und nennen", "Zur Rennbahn"}) player.Click(label);
    player.WaitForScreen("meeting");
    const View meeting = player.Look();
    const Sight title = Tallest(meeting, width, true);
    EXPECT_EQ(title.label, "Renntag in Valdorenne \u00b7 Champion");
    EXPECT_EQ(title.height, Tallest(meeting, width, false).height) << Tallest(meeting, width, false).label;
    EXPECT_THAT(player.Complaints(), IsEmpty());
  }
}

// On a card, every runner's tote odds have three figures and move, so that each has the arrow of its trend beside it.
constexpr char kMovingOdds[] = R"(
  func i32x Trend_Loop(f32x milliseconds) {
    var List entries;
    var i32x i = 0;
    if (!IsOpen("race card")) return 0;
    entries = AllKeys("CurrentRace_Inscriptions");
    if (entries.count == 0 || DbFloat("CurrentRace_Inscriptions.Cote_ParisMutuel", At(entries, 0)) == 112.5) return 0;
    while (i < entries.count) {
      SetDbInt("CurrentRace_Inscriptions.Variation_CotePariMutuel", At(entries, i), 1 - 2 * (i % 2));
      SetDbFloat("CurrentRace_Inscriptions.Cote_ParisMutuel", At(entries, i), 112.5);
      i = i + 1;
    }
    // As after the first change.
    cardOddsTime = kBettingSeconds - kOddsPeriod;
    Rebuild();
    return 0;
  }
  interface Trend { Trend_Loop Loop; }
)";

// The odds that end in "…" within a table.
std::vector<std::string> CutOddsIn(const View& view, const std::string& table) {
  const Sight area = view.Find(table).value();
  std::vector<std::string> cut;
  for (const Sight& text : view.texts) {
    const bool isInside = text.left >= area.left && text.left < area.left + area.width && text.top >= area.top &&
                          text.top < area.top + area.height;
    if (isInside && text.label.ends_with("\u2026") && std::isdigit(static_cast<unsigned char>(text.label[0]))) {
      cut.push_back(text.label);
    }
  }
  return cut;
}

// The bet slip's picks, each of which must name its horse in full, or there is none.
std::vector<std::string> CutPicksIn(const View& view, const std::vector<std::string>& names) {
  std::vector<std::string> cut;
  for (const std::string pick : {"Pick 1", "Pick 2", "Pick 3"}) {
    if (!view.Find(pick)) continue;
    for (const std::string& label : CutShortIn(view, pick, names)) cut.push_back(pick + ": " + label);
  }
  return cut;
}

// The widest names that the career draws for horses and the richest purse are in full in the stable's list, the
// calendar, the entries, the bet slip's three picks and the results, in the mode where letters are widest and in the
// usual one; and the tote's odds keep their figures beside the arrow of their trend.
TEST(RaceDayLists, GiveTheWidestNamesOddsAndPursesInFull) {
  const std::vector<std::string> kNames = {"Chantebrune Conqu\u00e9rant", "Autumnstone Melody", "Autumnstrike Princess",
                                           "Delphine Montfaucon", "\u20ac1,200,000"};
  for (const int width : {800, 1024}) {
    SCOPED_TRACE(width);
    Player player({width, width * 3 / 4});
    player.AddScript(kMovingOdds, "MountComponent(shellRoot, NewObject(Trend));");
    BeginCareer(player);
    AlterCareer(player, [&](GameJoins& db) {
      const auto named = [&](int name) { return platform::ToGameText(kNames[name]).value(); };
      const int horse = TakeTheLastHorse(db);
      for (const int other : db.horses.All()) db.horses.name.Set(other, named(other % 3));
      db.horses.name.Set(horse, named(0));
      for (const int jockey : db.jockeys.All()) db.jockeys.name.Set(jockey, named(3));
      for (const int race : db.calendar.All()) db.calendar.purse.Set(race, 1'200'000);
    });
    player.PressKey("F2");
    EXPECT_THAT(CutShortIn(player.Look(), "horses", kNames), IsEmpty());
    player.Click("Races");
    EXPECT_THAT(CutShortIn(player.Look(), "calendar", kNames), IsEmpty());
    player.Click("Enter a horse");
    player.Click("Engage and enter");
    player.Click("My entries");
    EXPECT_THAT(CutShortIn(player.Look(), "calendar", kNames), IsEmpty());
    player.Click("Go to the races");
    player.Click("Next race");
    player.WaitForScreen("race card");
    const View card = player.Look();
    EXPECT_THAT(CutShortIn(card, "runners", {}), IsEmpty());
    EXPECT_THAT(CutOddsIn(card, "runners"), IsEmpty());
    EXPECT_THAT(CutPicksIn(card, kNames), IsEmpty());
    // The last kinds of bet have three picks.
    for (int type = 1; type < 8 && !player.Look().Find("Pick 3"); ++type) player.Click("Bet type", 0.95f);
    EXPECT_THAT(CutPicksIn(player.Look(), kNames), IsEmpty());
    player.PressKey("Escape");
    player.Click("Go to my race");
    player.Click("Result only");
    player.WaitForScreen("results");
    EXPECT_THAT(CutShortIn(player.Look(), "results", kNames), IsEmpty());
    EXPECT_THAT(player.Complaints(), IsEmpty());
  }
}

// In every language, the headings of the ads and of the sale's catalogue, with the widest horse's name and breed, and
// the prices, are in full in the mode where letters are widest and in the usual one.
TEST(MarketLists, GiveTheHeadingsNamesAndBreedsInFull) {
  const std::vector<std::string> kNames = {
      "Chantebrune Conqu\u00e9rant", "Delphine Montfaucon", "Thoroughbred", "Pur-sang", "Vollblut", "Volbloed"};
  const struct {
    int steps;
    float along;
    std::string races, enter;
  } kLanguages[] = {{0, 0, "Races", "Enter a horse"},
                    {1, 0.05f, "Rennen", "Pferd nennen"},
                    {2, 0.05f, "Courses", "Engager un cheval"},
                    {2, 0.95f, "Koersen", "Paard inschrijven"}};
  for (const int width : {800, 1024}) {
    for (const auto& [steps, along, races, enter] : kLanguages) {
      SCOPED_TRACE(std::to_string(width) + " " + std::to_string(steps) + " " + std::to_string(along));
      Player player({width, width * 3 / 4});
      BeginCareer(player);
      AlterCareer(player, [&](GameJoins& db) {
        for (const int horse : db.horses.All()) {
          db.horses.name.Set(horse, kNames[0]);
          db.horses.breed.Set(horse, Breed::Gallop);
        }
        // One of the player's, to be entered for a race.
        const int horse = db.horses.All().back();
        db.horses.stable.Set(horse, kPlayerStable);
        db.horses.status.Set(horse, HorseStatus::Active);
        db.horses.age.Set(horse, 4);
        for (const int jockey : db.jockeys.All()) db.jockeys.name.Set(jockey, kNames[1]);
      });
      ChangeLanguage(player, steps, along);
      player.PressKey("F2");
      EXPECT_THAT(CutShortIn(player.Look(), "horses", kNames), IsEmpty());
      player.PressKey("F4");
      player.WaitForScreen("ads");
      EXPECT_THAT(CutShortIn(player.Look(), "horse ads", kNames), IsEmpty());
      player.PressKey("F5");
      player.WaitForScreen("sales");
      EXPECT_THAT(CutShortIn(player.Look(), "catalogue", kNames), IsEmpty());
      player.Click(races);
      player.Click(enter);
      EXPECT_THAT(CutShortIn(player.Look(), "jockeys", kNames), IsEmpty());
      EXPECT_THAT(player.Complaints(), IsEmpty());
    }
  }
}

bool Overlap(const Sight& one, const Sight& other) {
  return one.left < other.left + other.width && other.left < one.left + one.width &&
         one.top < other.top + other.height && other.top < one.top + one.height;
}

// The rows of the running order that the area covers.
std::vector<std::string> RowsUnder(const View& view, const std::string& area) {
  const Sight covering = view.Find(area).value();
  std::vector<std::string> covered;
  int rows = 0;
  for (const Sight& control : view.controls) {
    if (!control.label.starts_with("Running order")) continue;
    ++rows;
    if (Overlap(covering, control)) covered.push_back(control.label);
  }
  EXPECT_GT(rows, 3);
  return covered;
}

// The running order of a race being watched names its widest runners in full, and the banner of the start's and the
// hedges' cues leaves its gaps to be read.
TEST(RaceStandings, NameTheWidestRunnersInFull) {
  const std::vector<std::string> kNames = {"Chantebrune Conqu\u00e9rant", "Tendrelande de Minuit"};
  for (const int width : {800, 1024}) {
    SCOPED_TRACE(width);
    Player player({width, width * 3 / 4});
    BeginCareer(player);
    AlterCareer(player, [&](GameJoins& db) {
      for (const int horse : db.horses.All()) {
        db.horses.name.Set(horse, platform::ToGameText(kNames[horse % 2]).value());
      }
      TakeTheLastHorse(db);
    });
    player.Click("Races");
    player.Click("Enter a horse");
    player.Click("Engage and enter");
    player.Click("Go to the races");
    player.Click("Next race");
    player.WaitForScreen("race card");
    player.Click("Watch");
    player.WaitForScreen("race");
    std::vector<Sight> texts;
    // Either name, whole or cut, since the runners shown may all bear the same one. The names are stored in the
    // game's own encoding, so that they are read on the screen as they are written here.
    player.WaitUntil("the running order", [&] {
      texts = player.Look().texts;
      return std::ranges::any_of(texts, [&](const Sight& text) {
        return std::ranges::count(kNames, text.label) > 0 || IsCutShort(text.label, kNames);
      });
    });
    for (const Sight& text : texts) EXPECT_FALSE(IsCutShort(text.label, kNames)) << text.label;
    EXPECT_THAT(RowsUnder(player.Look(), "Prompt"), IsEmpty());
    EXPECT_THAT(player.Complaints(), IsEmpty());
  }
}

// French says one year apart from several.
TEST(HorseSheet, GivesTheAgeInTheWordsOfTheLanguage) {
  Player player({640, 480});
  BeginCareer(player);
  AlterCareer(player, [](GameJoins& db) {
    const std::vector<std::pair<std::string, int>> horses = {{"Vieux Routier", 7}, {"Petit Poulain", 1}};
    for (size_t i = 0; i < horses.size(); ++i) {
      const int horse = db.horses.All()[i];
      db.horses.stable.Set(horse, kPlayerStable);
      db.horses.status.Set(horse, HorseStatus::Active);
      db.horses.name.Set(horse, horses[i].first);
      db.horses.age.Set(horse, horses[i].second);
    }
  });
  ChangeLanguage(player, 2);
  player.PressKey("F2");
  for (const auto& [name, age] :
       {std::pair{"Vieux Routier", "\u00b7 7 ans"}, std::pair{"Petit Poulain", "\u00b7 1 an"}}) {
    player.DoubleClick(name);
    player.WaitForScreen("horse sheet");
    const std::vector<Sight> texts = player.Look().texts;
    EXPECT_TRUE(std::ranges::any_of(texts, [&](const Sight& text) { return text.label.ends_with(age); })) << name;
    player.PressKey("Escape");
    player.WaitForScreen("horses");
  }
  EXPECT_THAT(player.Complaints(), IsEmpty());
}

// The name that a new career proposes for the stable is in the player's language too.
TEST(NewCareer, ProposesAStableNameInTheLanguage) {
  const struct {
    std::string language, newCareer, stable;
  } kWordings[] = {{"French", "Nouvelle carri\u00e8re", "\u00c9curie Brevanor"},
                   {"German", "Neue Karriere", "Rennstall Brevanor"},
                   {"Dutch", "Nieuwe carri\u00e8re", "Stal Brevanor"}};
  for (const auto& [language, newCareer, stable] : kWordings) {
    Player player({640, 480}, language);
    player.Begin();
    player.Click(newCareer);
    EXPECT_THAT(player.Look().AllText(), AllOf(HasSubstr(stable), Not(HasSubstr("Stables")))) << language;
  }
}

// The week's ads were made before the player chose French, yet no piece of them is left in English.
TEST(Ads, ReadInTheLanguageChosenAfterTheyWereMade) {
  // The breeds, the levels and the pieces of ads.
  const std::pair<int, int> kRanges[] = {{233, 234}, {2401, 2405}, {1455, 1495}};
  Player player({800, 600});
  BeginCareer(player);
  Database local;
  ASSERT_EQ(local.Load(player.Path("Database/Local.zdb")), FileStatus::Ok);
  std::vector<std::string> english;
  for (const auto& [first, last] : kRanges) {
    for (int id = first; id <= last; ++id) {
      const std::string text = local.GetStringData("Local_Strings.English", RowRefMode::Key, id);
      if (text != "" && text != local.GetStringData("Local_Strings.French", RowRefMode::Key, id)) {
        english.push_back(text);
      }
    }
  }
  ASSERT_GT(english.size(), 20u);

  ChangeLanguage(player, 2);
  player.PressKey("F4");
  player.WaitForScreen("ads");
  std::string shown = player.Look().AllText();
  player.Click("notices");
  shown += player.Look().AllText();
  EXPECT_THAT(shown, HasSubstr("Prix"));
  for (const std::string& text : english) EXPECT_THAT(shown, Not(HasSubstr(text)));
  EXPECT_THAT(player.Complaints(), IsEmpty());
}

}  // namespace

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "database/database_manager.h"
#include "schema/game_joins.h"
#include "tests/support/project_paths.h"
#include "tests/support/scratch_directory.h"
#include "tools/tables/table_reader.h"
#include "tools/tables/text_catalog.h"

namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::SizeIs;
using testing::StartsWith;

constexpr char kTexts[] = "Plain = Hay\n[Formated_Strings]\nFixed 7 = $A\\nand $B\n";

// What is wrong with the sources, if anything.
std::string Build(Database& database, const char* tables, const char* english = kTexts, const char* french = "") {
  const ScratchDirectory scratch;
  scratch.Write("a.tbl", tables);
  scratch.Write("t/English.txt", english);
  scratch.Write("t/French.txt", french);
  try {
    const TextCatalog texts("t");
    ReadTableFile("a.tbl", texts, database);
    texts.AddTables(database);
    return "";
  } catch (const ContentError& error) {
    return error.what();
  }
}

TEST(TableSources, BecomeRowsAndTextsFallBackToEnglish) {
  Database database;
  ASSERT_EQ(Build(database, R"(
    # A comment.
    [T]
    ID:int | Name:string |
    Text:int
    5 | Café | @Fixed
    + | {a,b}{c,d} | -1
    [T]
    ID | Odds:floats
    6 | 1.5, 2)",
                  kTexts, "Fixed = $B et $A"),
            "");

  const Join name(database, "T.Name");
  EXPECT_THAT(name.GetKeys(), ElementsAre(5, 6, 7, 8, 9));
  EXPECT_EQ(name.GetString(5), "Caf\xE9");
  EXPECT_EQ(name.GetString(8), "bc");
  EXPECT_EQ(Join(database, "T.Text").GetInt(5), 7);
  EXPECT_EQ(Join(database, "T.Odds").GetListFloatData(6, 0), 1.5f);
  EXPECT_EQ(Join(database, "Formated_Strings.English").GetString(7), "$A\nand $B");
  EXPECT_EQ(Join(database, "Formated_Strings.French").GetString(7), "$B et $A");
  EXPECT_EQ(Join(database, "Local_Strings.French").GetString(3000), "Hay");
}

TEST(TableSources, AMistakeIsReportedWithItsFileAndLine) {
  const struct {
    const char* where;
    const char* tables;
    const char* english = kTexts;
    const char* french = "";
  } cases[] = {
      {"a.tbl:1:", "1 | 2"},
      {"a.tbl:2:", "[T]\nID:int | Typo"},
      {"a.tbl:2:", "[T]\nID:string"},
      {"a.tbl:4:", "[T]\nID:int | N:int\n\n1 | 2.5"},
      {"a.tbl:3:", "[T]\nID:int | N:int\n1"},
      {"a.tbl:4:", "[T]\nID:int\n1\n1"},
      {"a.tbl:3:", "[T]\nID:int\n5000000"},
      {"a.tbl:3:", "[T]\nID:int | N:int\n1 | @Plain"},
      {"a.tbl:3:", "[T]\nID:int | S:string\n1 | Ω"},
      {"t/English.txt:2:", "", "A 1 = a\nB 1 = b"},
      {"t/French.txt:1:", "", kTexts, "Unknown = x"},
      {"t/French.txt:1:", "", kTexts, "Fixed = $A seul"},
      {"t/French.txt:1:", "", kTexts, "Fixed = $A% et $B"},
  };
  for (const auto& mistake : cases) {
    Database database;
    EXPECT_THAT(Build(database, mistake.tables, mistake.english, mistake.french), StartsWith(mistake.where));
  }
}

// A built game database, as the rules see it.
class BuiltDatabase {
 public:
  explicit BuiltDatabase(const char* file) : joins(databases_) {
    const int handle = databases_.CreateDatabase("Game");
    loaded = databases_.GetConcreteDatabase(handle)->Load(GamePath(file)) == FileStatus::Ok;
    joins.BindGameDatabase(handle);
  }

 private:
  DatabaseManager databases_;

 public:
  GameJoins joins;
  bool loaded = false;
};

// A misspelt path would silently read 0.
TEST(GameContent, EveryPathThatTheRulesBindResolves) {
  for (const char* file : {"Database/Career.zdb", "Database/Cup.zdb"}) {
    BuiltDatabase built(file);
    ASSERT_TRUE(built.loaded);
    const GameJoins& joins = built.joins;
    ASSERT_FALSE(joins.Tables().empty());
    for (const GameTable* table : joins.Tables()) {
      for (const BoundPath* path : table->Paths()) EXPECT_TRUE(path->Resolves()) << file << ": " << path->Path();
    }
  }
}

// The rules count rows, pick keys and index rows of these tables without looking first.
TEST(GameContent, HoldsWhatTheRulesTakeForGranted) {
  BuiltDatabase built("Database/Career.zdb");
  ASSERT_TRUE(built.loaded);
  const GameJoins& db = built.joins;
  const CalendarTable& calendar = db.calendar;

  const Keys events = calendar.All();
  ASSERT_GE(events.size(), 13u);
  std::set<bool> variants;
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(calendar.week[events[i]], i);
    variants.insert(CodeOf(calendar.raceType[events[i]]) != 0);
  }
  // Each template gives a race of both breeds, over obstacles or mounted when it names a type.
  EXPECT_THAT(variants, SizeIs(2));
  const Keys readyMade = Where(calendar.All(), calendar.type, EventType::Race);
  EXPECT_FALSE(Where(readyMade, calendar.group, kTopLevel).empty());
  std::vector<int> saleWeeks;
  for (const int sale : Where(calendar.All(), calendar.type, EventType::Sale)) saleWeeks.push_back(calendar.week[sale]);
  EXPECT_THAT(saleWeeks, ElementsAre(10, 26, 38, 50));

  for (int category = 1; category <= 14; ++category) EXPECT_TRUE(db.categories.Has(category)) << category;
  for (int category = 101; category <= 107; ++category) EXPECT_TRUE(db.categories.Has(category)) << category;
  EXPECT_EQ(db.outsideStaff.type[4], OutsideStaffType::Osteopath);
  EXPECT_EQ(db.outsideStaff.type[8], OutsideStaffType::Vet);
  EXPECT_EQ(db.outsideStaff.type[12], OutsideStaffType::Farrier);

  const struct {
    const GameTable& table;
    int rows;
  } kCounts[] = {{db.humanNames, 99}, {db.stableNames, 150}, {db.colors, 18},
                 {db.coats, 16},      {db.meetingRaces, 13}, {db.top10, 10}};
  for (const auto& [table, rows] : kCounts) EXPECT_EQ(table.Count(), rows) << table.Name();

  // A national course keeps its own town, whatever its breed.
  for (int index = 0; index < 20; ++index) {
    const RacecourseKind kind = db.racecourses.kind[db.racecourses.KeyAt(index)];
    EXPECT_THAT(kind, AnyOf(index < 10 ? RacecourseKind::Trot : RacecourseKind::Gallop, RacecourseKind::National));
  }
  for (const int course : db.racecourses.All()) EXPECT_GT(db.racecourses.record[course], 0) << course;
  // No horse's class is five and a half levels above any race's.
  EXPECT_GT(db.placeChances.classDifference.AtIndex(db.placeChances.Count() - 1), 5.5);
  EXPECT_GT(db.months.firstWeek.AtIndex(db.months.Count() - 1), kWeeksPerYear - 1);

  BuiltDatabase cup("Database/Cup.zdb");
  ASSERT_TRUE(cup.loaded);
  for (const int row : cup.joins.cupRaces.All()) EXPECT_GE(cup.joins.cupRaces.race[row], 10000);
}

// A text that is missing shows as nothing at all, so each that the rules name must be there in every language. A First
// and a Last name a range of texts, of which the rules draw one.
TEST(GameContent, HasEveryTextThatTheRulesNameInEveryLanguage) {
  Database local;
  ASSERT_EQ(local.Load(GamePath("Database/Local.zdb")), FileStatus::Ok);
  std::ifstream source(SourcePath("src/schema/text_ids.h"));
  const std::regex enumerator(R"(^\s*(\w+) = (\d+),)");
  std::string line;
  std::string table;
  std::vector<std::pair<std::string, int>> texts;
  int rangeStart = 0;
  for (std::smatch match; std::getline(source, line);) {
    if (line.find("enum class FormattedText") != std::string::npos) table = "Formated_Strings.";
    if (line.find("enum class LocalText") != std::string::npos) table = "Local_Strings.";
    if (!std::regex_search(line, match, enumerator) || match[2] == "0") continue;
    const int id = std::stoi(match[2]);
    if (match[1].str().starts_with("First")) rangeStart = id;
    for (int text = match[1].str().starts_with("Last") ? rangeStart : id; text <= id; ++text) {
      texts.emplace_back(table, text);
    }
  }
  ASSERT_GT(texts.size(), 100u);
  for (const char* language : {"English", "American", "French", "German", "Dutch"}) {
    for (const auto& [prefix, id] : texts) {
      EXPECT_NE(local.GetStringData(prefix + language, RowRefMode::Key, id), "") << prefix << language << ' ' << id;
    }
  }
}

// British English stands in for a missing translation, so a text added without one would show in English in a game
// in another language. American English gives only what differs.
TEST(GameContent, TranslatesEveryTextIntoEveryLanguage) {
  const TextCatalog catalog(SourcePath("content/texts"));
  ASSERT_GT(catalog.Texts().size(), 500u);
  for (const TextCatalog::Text& text : catalog.Texts()) {
    if (!TextCatalog::IsTranslated(text.kind)) continue;
    for (const char* language : {"French", "German", "Dutch"}) {
      EXPECT_TRUE(text.translations.contains(language)) << text.name << " in " << language;
    }
  }
}

// A race's name is its own, the same in every language: a title form translated around a name that is not would read
// as "Plateau Candlemas". These are the names that a career gives its weeks' races, in each of the forms of the
// quarter's weeks, and those that the tables give the great races and the cups' races.
TEST(GameContent, NamesEveryRaceAlikeInEveryLanguage) {
  Database local;
  ASSERT_EQ(local.Load(GamePath("Database/Local.zdb")), FileStatus::Ok);
  const auto named = [&](const char* language, LocalText name, FormattedText form) {
    const std::string whole =
        local.GetStringData(std::string("Local_Strings.") + language, RowRefMode::Key, static_cast<int>(name));
    if (form == FormattedText::None) return whole;
    std::string title =
        local.GetStringData(std::string("Formated_Strings.") + language, RowRefMode::Key, static_cast<int>(form));
    const std::string variable = "$DATASTRING1";
    return title.replace(title.find(variable), variable.size(), whole);
  };
  std::vector<std::pair<LocalText, FormattedText>> races;
  const BuiltDatabase career("Database/Career.zdb");
  ASSERT_TRUE(career.loaded);
  const GameJoins& db = career.joins;
  for (int week = 0; week < db.raceNames.Count(); ++week) {
    for (int form = 0; form < db.raceNamePrefixes.Count(); ++form) {
      races.emplace_back(db.raceNames.value.AtIndex(week), db.raceNamePrefixes.value.AtIndex(form));
    }
  }
  for (const char* file : {"Database/Career.zdb", "Database/Cup.zdb"}) {
    const BuiltDatabase built(file);
    const CalendarTable& calendar = built.joins.calendar;
    for (const int race : Where(calendar.All(), calendar.type, EventType::Race)) {
      if (calendar.raceName[race] != LocalText::None)
        races.emplace_back(calendar.raceName[race], calendar.raceNamePrefix[race]);
    }
  }
  ASSERT_GT(races.size(), 52u * 13u + 20u);
  for (const auto& [name, form] : races) {
    const std::string english = named("English", name, form);
    EXPECT_NE(english, "") << static_cast<int>(name);
    for (const char* language : {"American", "French", "German", "Dutch"}) {
      EXPECT_EQ(named(language, name, form), english) << language;
    }
  }
}

// Whatever a script shows comes from the texts, so that it follows the language. A literal that reads like the start of
// a sentence would be shown as it is, in English; the log alone may have them.
TEST(GameContent, ScriptsComposeNoSentencesOfTheirOwn) {
  const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  const std::regex sentence(R"([A-Za-z]{2,} [A-Za-z]{2,}.*[.:!?]\s*$)");
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SourcePath("content/scripts"))) {
    if (entry.path().extension() != ".znd") continue;
    ++files;
    std::ifstream source(entry.path());
    int number = 0;
    for (std::string line; std::getline(source, line);) {
      ++number;
      if (line.find("println(") != std::string::npos || line.find_first_not_of(' ') == line.find("//")) continue;
      for (std::sregex_iterator match(line.begin(), line.end(), literal), end; match != end; ++match) {
        EXPECT_FALSE(std::regex_search((*match)[1].str(), sentence))
            << entry.path().string() << ':' << number << " " << (*match)[0];
      }
    }
  }
  EXPECT_GT(files, 50);
}

}  // namespace

/*
 * Plays whole careers and cups through the game server and checks that the generated world stays
 * consistent. PlayWeeks lets a SimpleOwner manage the stable and end the week, and
 * ExpectSoundWorld then inspects the tables for broken links, numbers out of range and a
 * population that drifts. Results that depend on chance are held to ranges, while runs with the
 * same seed are compared byte for byte. The starting money is read before Start, because starting
 * a career already spends some of it.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>
#include <tuple>

#include "core/random.h"
#include "game/common_rules.h"
#include "tests/support/game_fixture.h"
#include "tests/support/sample_database.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/simple_owner.h"

using testing::AllOf;
using testing::Ge;
using testing::Le;
using testing::SizeIs;

namespace {

// The sanitizers look for what any year can show, at ten times the cost.
#ifdef __SANITIZE_ADDRESS__
constexpr int kCareerYears = 1;
constexpr uint32_t kCareerSeeds = 1;
#else
constexpr int kCareerYears = 20;
constexpr uint32_t kCareerSeeds = 3;
#endif

// Builds a new owner for each call, so nothing an owner might remember passes from one stretch of
// weeks to the next; only the game itself carries over.
void PlayWeeks(TestGame& game, int weeks) {
  SimpleOwner owner(game.server);
  for (int week = 0; week < weeks; ++week) {
    owner.ManageStable();
    owner.EndWeek();
  }
}

// An ASSERT leaves only the function it stands in, so a failure here ends this scan but not the
// caller. The helpers that use ASSERT must return void for the same reason.
void ExpectFiniteNumbers(const Database& database) {
  for (int i = 0; i < database.GetNumTables(); ++i) {
    const Table& table = *database.GetTable(i);
    for (int j = 0; j < table.GetNumColumns(); ++j) {
      // The column type is tested in the loop condition, so a column that is not of floats is
      // skipped before any of its rows is read.
      for (int row = 0; table.GetColumnType(j) == ColumnType::Float && row < table.GetNumRows(); ++row) {
        ASSERT_TRUE(std::isfinite(table.GetColumn(j)->GetFloat(row)))
            << table.GetName() << '.' << table.GetColumnName(j);
      }
    }
  }
}

void ExpectSoundWorld(GameJoins& db) {
  ExpectFiniteNumbers(*db.GameDatabase());
  const HorseTable& horses = db.horses;
  for (const int horse : horses.All()) {
    for (const Field<float>* value : {&horses.form, &horses.power, &horses.currentEndurance, &horses.resistance}) {
      ASSERT_TRUE((*value)[horse] >= 1 && (*value)[horse] <= 110) << value->Path() << ' ' << (*value)[horse];
    }
    ASSERT_TRUE(horses.strain[horse] >= 0 && horses.strain[horse] <= 99);
    ASSERT_GE(horses.value[horse], 0);
    // A sire of 0 means that none is recorded; any other must be male.
    ASSERT_TRUE(horses.sire[horse] == 0 || horses.sex[horses.sire[horse]] == Sex::Male);
    // The last race is one of the record's: a horse that never ran has none, and one never placed so was not last time.
    const int lastPlace = horses.lastPlace[horse];
    ASSERT_TRUE(lastPlace == 0 || horses.racesRun[horse] > 0) << horses.name[horse];
    // The order of the tests guards the index: place 0 would read the count at -1, and a place
    // beyond the paid ones has no count. A horse that was third needs at least one third place,
    // counted at index 2.
    ASSERT_TRUE(lastPlace == 0 || lastPlace > kPaidPlaces || horses.placeCounts[lastPlace - 1][horse] > 0)
        << horses.name[horse] << " was " << lastPlace << " in its last race";
  }
  for (const int entry : db.entries.All()) ASSERT_TRUE(horses.Has(db.entries.horse[entry]));
  for (const int row : db.agenda.All()) ASSERT_TRUE(horses.Has(db.agenda.horse[row]));
  // Planning rows exist for the player's own horses and for unborn foals, one for each planning
  // week. A horse that leaves without its rows, or a foal that gets none, upsets this product.
  const size_t planned = db.FilterHorses(kOwnHorses).size() + Where(horses.All(), horses.age, kUnbornAge).size();
  EXPECT_EQ(db.planning.Count(), planned * kPlanningWeeks);
  EXPECT_THAT(db.FilterHorses({}), SizeIs(AllOf(Ge(1750), Le(1900))));

  const Keys races = db.FilterCalendar({.type = EventType::Race});
  // A race with no horse in first place counts as one that was not filled. Of 200 races, fewer
  // than 140 may be so.
  EXPECT_LT(Where(races, db.calendar.placedHorses[0], 0).size(), races.size() * 0.7) << "fields no longer fill";
  EXPECT_NE(db.top10.horse.AtIndex(9), 0) << "the top level has died out";
}

TEST(Career, ANewOneIsReadyToPlay) {
  TestGame game;
  GameJoins& db = game.db;
  const int money = db.players.treasury[kCareerPlayer];
  game.Start(1);
  ExpectSoundWorld(db);

  EXPECT_EQ(db.players.treasury[kCareerPlayer], money - db.locations.price[1]);
  EXPECT_EQ(game.server.GetFreeBoxPlaces(), db.locations.boxPlaces[1]);
  EXPECT_EQ(db.info.week.Get(), 0);
  EXPECT_EQ(db.stables.Count(), 151);
  EXPECT_EQ(db.jockeys.Count(), 100);
  EXPECT_THAT(db.FilterHorses({.stable = 151}), SizeIs(12));
  EXPECT_THAT(db.FilterHorses(kHorsesAtAuction), SizeIs(AllOf(Ge(20), Le(25))));
  EXPECT_THAT(Where(db.ads.All(), db.ads.type, AdType::HorseForSale), SizeIs(40));

  std::set<std::string> names;
  for (const int horse : db.horses.All()) names.insert(db.horses.name[horse]);
  // Names may repeat, but among the 1750 to 1900 horses more than 1400 must be distinct.
  EXPECT_GT(names.size(), 1400);

  std::set<RaceType> types;
  // A meeting holds the week's races of its course and level, as the calendar lists them.
  std::map<std::tuple<int, int, int>, std::set<int>> meetingsOfCourse;
  // Collects the meeting numbers found for each week, course and level. The set drops repeats, so
  // a size of 1 later on shows that all those races share one meeting.
  for (const int race : db.FilterCalendar({.type = EventType::Race})) {
    const int group = db.calendar.group[race];
    meetingsOfCourse[{db.calendar.week[race], RacecourseOf(db, race), group}].insert(db.calendar.meeting[race]);
    types.insert(db.calendar.raceType[race]);
    ASSERT_THAT(db.calendar.purse[race], AllOf(Ge(db.purses.lowest[group]), Le(db.purses.highest[group])));
    ASSERT_LT(db.calendar.minGains[race], db.calendar.maxGains[race]);
    ASSERT_EQ(db.tracks.surface[db.calendar.track[race]], db.calendar.surface[race]) << race;
    ASSERT_GE(db.calendar.distance[race], 1000);
  }
  EXPECT_THAT(types, SizeIs(4));
  for (const auto& [weekCourseAndLevel, meetings] : meetingsOfCourse) {
    const auto& [week, course, group] = weekCourseAndLevel;
    EXPECT_THAT(meetings, SizeIs(1)) << "week " << week << ", course " << course << ", level " << group;
  }
  // With a gallopMeetings value of 50 the target is 26, and the tolerance of 1 then allows from
  // 175 to 189 level 1 gallop races.
  const double gallopWeeks = db.FilterCalendar({.breed = Breed::Gallop, .group = 1}).size() / 7.0;
  EXPECT_NEAR(gallopWeeks, 0.52 * db.countries.gallopMeetings[1], 1);

  const std::vector<VM_CMessage> progress = game.Sent("Loading");
  EXPECT_THAT(progress, SizeIs(57));
  EXPECT_EQ(progress.back().GetArg(1).GetString(), db.Text(LocalText::CreatingCareer));
  EXPECT_FLOAT_EQ(progress.back().GetArg(2).GetFloat(), 0.75);

  const Bytes before = Serialized(*db.GameDatabase());
  // Starting a career that is already under way must do nothing, even with another seed. The bytes
  // are compared inside EXPECT_TRUE so that a failure does not print them.
  game.Start(2);
  EXPECT_TRUE(Serialized(*db.GameDatabase()) == before);
}

class LongCareer : public testing::TestWithParam<uint32_t> {};

TEST_P(LongCareer, TheWorldStaysSoundAndASensibleOwnerProspers) {
  TestGame game;
  GameJoins& db = game.db;
  // Taken before Start, which deducts the price of the chosen location, so the profit asked for
  // below is measured against the full sum.
  const int money = db.players.treasury[kCareerPlayer];
  // Each seed in another country.
  db.players.location.Set(kCareerPlayer, Where(db.locations.All(), db.locations.country, GetParam() + 1).front());
  game.Start(GetParam());
  // Stops at the first year that brings a failure, since later years would mostly repeat it.
  for (int year = 1; year <= kCareerYears && !HasFailure(); ++year) {
    SCOPED_TRACE(year);
    // Checked in mid-week, while there are entries.
    PlayWeeks(game, kWeeksPerYear - 1);
    // PlayWeeks has left one week of the year to play. It is played by hand so that the check can
    // stand between managing the stable and ending the week.
    SimpleOwner owner(game.server);
    owner.ManageStable();
    ExpectSoundWorld(db);
    owner.EndWeek();
  }
  // Years count from 1, so 20 of them end in year 21.
  EXPECT_EQ(db.info.year.Get(), 1 + kCareerYears);
  EXPECT_GT(db.stables.totalGains[kPlayerStable], 0);
  // Tripling the starting money is asked only of the long run, not of the single year played under
  // the sanitizer.
  if (kCareerYears > 1) {
    EXPECT_GT(db.players.treasury[kCareerPlayer], 3 * money);
  }
}
// Range leaves out its upper bound, hence the 1 added: three seeds give 1, 2 and 3, which stand
// for countries 2, 3 and 4.
INSTANTIATE_TEST_SUITE_P(Seed, LongCareer, testing::Range(1u, kCareerSeeds + 1));

TEST(Career, AnOwnerWhoNeverRacesGoesBroke) {
  TestGame game;
  game.Start(4);
  SimpleOwner owner(game.server);
  owner.BuyHorses();
  for (const StaffType type : {StaffType::Trainer, StaffType::Manager, StaffType::HeadLad}) owner.Hire(type);
  // Advances the server directly, so the owner buys and hires once and never manages again. The
  // loop ends at the first negative balance or after three years; the check below tells the two
  // apart.
  for (int week = 0; week < 3 * kWeeksPerYear && game.db.players.treasury[kCareerPlayer] >= 0; ++week)
    game.server.NextWeek();
  EXPECT_LT(game.db.players.treasury[kCareerPlayer], 0);
  EXPECT_EQ(game.db.players.financialState[kCareerPlayer], FinancialState::Overdrawn);
}

TEST(Career, ASavedOneGoesOnExactlyAsTheUnsavedOne) {
  const ScratchDirectory directory;
  const std::string file = directory.Path() + "/career.zdb";
  const auto goOn = [](TestGame& game) {
    // Both games restart the random sequence at the same point here, so any difference that
    // follows must come from the saved state.
    SeedRandom(9);
    PlayWeeks(game, 12);
    return Serialized(*game.db.GameDatabase());
  };
  TestGame unsaved;
  unsaved.Start(5);
  unsaved.db.info.week.Set(38);
  // Seven weeks from week 38 lead to week 45, so the twelve weeks played after the save cross the
  // end of the year and put the yearly changes to the test too.
  PlayWeeks(unsaved, 7);
  // Must come before the unsaved game goes on, so that both continue from the same week.
  ASSERT_EQ(unsaved.db.GameDatabase()->Save(file), FileStatus::Ok);
  const Bytes expected = goOn(unsaved);

  TestGame reloaded(file);
  EXPECT_TRUE(goOn(reloaded) == expected);
}

TEST(Cup, KeepsOnlyItsRacesAndTheirRunners) {
  for (const GameType type : {GameType::RacesOnly, GameType::RacesWithBets}) {
    TestGame game("Database/Cup.zdb");
    GameJoins& db = game.db;
    // The type has to be set before Start, which builds the field and the money of the player from
    // it.
    db.info.type.Set(type);
    game.Start(1, 4);
    const Keys races = db.calendar.All();
    ASSERT_THAT(races, SizeIs(Where(db.cupRaces.All(), db.cupRaces.cup, 4).size()));
    EXPECT_EQ(game.server.GetCurrentRaceId(), races.front());
    for (const int race : races) EXPECT_THAT(db.FilterEntriesByRace(race), SizeIs(Ge(7)));

    const size_t ownEntries = Where(db.entries.All(), db.entries.player, 1).size();
    EXPECT_EQ(ownEntries, type == GameType::RacesOnly ? races.size() : 1);
    // The player's one horse runs in all of its entries, while every other entry has a horse of
    // its own. With 40 entries of which 4 are the player's, 37 horses remain.
    EXPECT_EQ(db.horses.Count(), db.entries.Count() - ownEntries + 1);
    EXPECT_EQ(db.jockeys.Count(), db.horses.Count());
    EXPECT_EQ(db.nameParts.Count(), 0);
    EXPECT_EQ(db.players.treasury[1], type == GameType::RacesOnly ? 0 : db.startingMoney.bettingMoney.AtIndex(1));
  }
}

}  // namespace

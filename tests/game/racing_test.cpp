/*
 * Checks racing from the entry list to the payout: handicaps, how a field is filled, the
 * statistical model, tips, odds, settlement, and a meeting run by a script. The fixture Racing
 * writes a race to the calendar, puts it into a slot of the current meeting and adds entries with
 * a horse and a jockey. The server then works on those shared tables, and the tests read them
 * back. Several tests run a step repeatedly, with the entry list purged or the seed set anew in
 * between, so that one round leaves nothing to the next.
 */
#include <set>

#include "game/bets.h"
#include "game/game_server_natives.h"
#include "game/odds.h"
#include "game/race_results.h"
#include "race/simulation/race_horse.h"
#include "tests/game/rules_fixture.h"
#include "tests/support/script_fixture.h"

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::Ge;
using testing::IsEmpty;
using testing::Le;
using testing::SizeIs;

namespace {

TEST(Bets, AllEightTypes) {
  using enum BetType;
  const struct {
    BetType type;
    // The finishing place of each picked horse, in the order of the picks. Those not given are 0,
    // which means unplaced and never pays.
    int places[3];
    int payout;
  } kBets[] = {
      {Win, {1}, 450},
      {Win, {2}, 0},
      {TopTwo, {2}, 143},
      {TopTwo, {3}, 0},
      {TopThree, {3}, 119},
      {TopThree, {4}, 0},
      {TopThree, {0}, 0},
      {Pair, {2, 1}, 387},
      {Pair, {1, 3}, 0},
      {WeightedPair, {1, 2}, 1350},
      {WeightedPair, {2, 1}, 243},
      {WeightedPair, {3, 2}, 0},
      {PairInOrder, {1, 2}, 2400},
      {PairInOrder, {2, 1}, 0},
      {Trio, {3, 1, 2}, 491},
      {Trio, {1, 2, 4}, 0},
      {TrioInOrder, {1, 2, 3}, 7150},
      {TrioInOrder, {1, 3, 2}, 0},
  };
  for (const auto& bet : kBets) {
    // The picks always carry odds of 3.5, 8 and 12. A winner at 3.5 returns the stake as well: 100
    // * (3.5 + 1) = 450.
    const std::array<BetPick, 3> picks{{{bet.places[0], 3.5}, {bet.places[1], 8}, {bet.places[2], 12}}};
    EXPECT_EQ(ToInt(BetPayout(bet.type, 100, picks, 16)), bet.payout) << "type " << CodeOf(bet.type);
  }
}

TEST(Purses, SharesAndOdds) {
  // Places count from 0 here. The winner's half of 10001 is 5000.5 and is rounded up.
  EXPECT_EQ(PrizeFor(0, 10001), 5001);
  EXPECT_EQ(PrizeFor(5, 10000), 400);
  // Six places are paid, 0 to 5. An index on either side gives nothing.
  EXPECT_EQ(PrizeFor(6, 10000) + PrizeFor(-1, 10000), 0);
  EXPECT_NEAR(OddsForStanding(10), 3.4697, 0.001);
  EXPECT_EQ(OddsForStanding(50), 16);
  EXPECT_EQ(OddsForStanding(90), 41);
}

// Tests reach the current race through meetingRaces, so a race and its entries must be set up
// together. AddRace fills one slot of the meeting, and AddEntry raises the field size of slot 1,
// whichever race it is given.
class Racing : public RulesTest {
 protected:
  // A short race of the top group for three-year-olds, and the current one.
  int AddRace(RaceType type = RaceType::Flat, int meetingRace = 1) {
    const bool trot = type == RaceType::HarnessTrot;
    const int race = calendar.Add();
    calendar.type.Set(race, EventType::Race);
    calendar.week.Set(race, kRaceWeek);
    calendar.meeting.Set(race, kMeeting);
    calendar.raceType.Set(race, type);
    calendar.group.Set(race, kTopLevel);
    calendar.category.Set(race, trot ? 8 : 2);
    calendar.track.Set(race, trot ? 1 : 11);
    calendar.distance.Set(race, 1000);
    calendar.purse.Set(race, 10000);
    // Left open, so that no horse is shut out by its gains unless a test narrows the window.
    calendar.maxGains.Set(race, INT_MAX);
    db.info.week.Set(kRaceWeek);
    // Further calls with the default slot replace the race there. The earlier races stay in the
    // calendar.
    db.meetingRaces.race.Set(meetingRace, race);
    return race;
  }

  int AddEntry(int race, int player = 0) {
    // Player 0 stands for nobody, and such an entry runs for the rival stable.
    const int entry = server.AddRaceEntry(race, AddHorse(player != 0 ? kPlayerStable : rival),
                                          server.CreateJockey(3, false, false), false);
    entries.player.Set(entry, player);
    // The row number serves as the number on the grid, so in an empty table the slots run from 1
    // upwards.
    entries.gridSlot.Set(entry, entry);
    db.meetingRaces.fieldSize.Add(1, 1);
    return entry;
  }

  template <typename T>
  std::vector<T> Column(const Field<T>& field) {
    // The values come in the order of CurrentEntries, which the expected lists have to follow.
    std::vector<T> values;
    for (const int entry : server.CurrentEntries()) values.push_back(field[entry]);
    return values;
  }

  static constexpr int kRaceWeek = 45;
  static constexpr int kMeeting = 900;
  const CalendarTable& calendar = db.calendar;
  const EntryTable& entries = db.entries;
  // Created with the fixture, so it exists before anything that a test adds.
  const int rival = db.stables.Add();
};

TEST_F(Racing, SettlementPaysPursesAndBetsAndComments) {
  const int race = AddRace();
  const int unplaced = AddEntry(race);
  const int own = AddEntry(race, kCareerPlayer);
  const int filler = AddEntry(race);
  entries.filler.Set(filler, true);
  // The first and third entries swap their slots, so a bet settled by row instead of by grid
  // number would pick the wrong horse.
  entries.gridSlot.Set(unplaced, 3);
  entries.gridSlot.Set(filler, 1);
  entries.place.Set(own, 2);
  entries.place.Set(filler, 1);
  entries.finalOdds.Set(filler, 3.5);
  // The comments on the ride are made from the places at the checkpoints, so these need values as
  // well.
  for (const Field<int>& place : entries.checkpointPlaces) place.Set(own, 2);
  const auto bet = [&](int number, OddsKind kind) {
    const int row = db.bets.Add();
    db.bets.player.Set(row, kCareerPlayer);
    db.bets.stake.Set(row, 100);
    db.bets.type.Set(row, BetType::Win);
    db.bets.oddsKind.Set(row, kind);
    db.bets.bookmakerOdds[0].Set(row, 5);
    db.bets.gridSlots.Reset(row, 1);
    db.bets.gridSlots.Set(row, 0, number);
    return row;
  };
  // Slot 1 is the winner. Nobody starts from slot 4, so that bet is lost.
  const Keys bets = {bet(1, OddsKind::PariMutuel), bet(1, OddsKind::Bookmaker), bet(4, OddsKind::Bookmaker)};
  const int treasury = Treasury();
  // The results come first, since the bets are settled on the outcome of the race.
  server.ApplyRaceResults();
  server.ComputeBetGains();

  // The balance is net of the stake of 100: 450 less 100 at the final odds of 3.5, 600 less 100 at
  // the bookmaker's 5.
  EXPECT_THAT((Keys{db.bets.balance[bets[0]], db.bets.balance[bets[1]], db.bets.balance[bets[2]]}),
              ElementsAre(350, 500, -100));
  // The treasury receives the full payouts and the second prize of 2000. The lost stake is not
  // taken here, so a stake has to be paid when the bet is made.
  EXPECT_EQ(Treasury(), treasury + 450 + 600 + 2000);
  EXPECT_THAT(Column(entries.gains), ElementsAre(0, 2000, 5000));
  EXPECT_EQ(entries.outcome[own], RaceOutcome::Placed);
  EXPECT_NE(entries.firstComment[own], FormattedText::None);
  EXPECT_NE(entries.secondComment[own], FormattedText::None);
  // A filler won, and it is not entered among the placed horses, as its row will not last.
  EXPECT_EQ(calendar.placedHorses[0][race], 0);

  server.PurgeEntryList();
  server.RecomputeSeasonGains();
  // The filler's horse and jockey go with the entry list, while those of the two other entries
  // remain.
  EXPECT_EQ(horses.Count(), 2);
  EXPECT_EQ(db.jockeys.Count(), 2);
  EXPECT_EQ(db.stables.seasonGains[kPlayerStable], 2000);
  // The filler ran for the rival stable, but its 5000 must not count there.
  EXPECT_EQ(db.stables.totalGains[rival], 0);
}

// Harness trotters that have won half of the window start 25 m behind; the others are weighted by their gains.
TEST_F(Racing, Handicaps) {
  const int race = AddRace();
  // The window is 101 wide, so its half ends at 150.5: gains of 150 start level, and 151 starts 25
  // m behind.
  calendar.minGains.Set(race, 100);
  calendar.maxGains.Set(race, 201);
  const int horse = AddHorse();
  const struct {
    RaceType type;
    int gains;
    int handicap;
  } kCases[] = {{RaceType::HarnessTrot, 150, 0},   {RaceType::HarnessTrot, 151, 25}, {RaceType::Flat, 50, 0},
                {RaceType::Flat, 130, 0},          {RaceType::Flat, 131, 1},         {RaceType::Flat, 201, 5},
                {RaceType::MountedTrot, 5000, 322}};
  // Gains of 50 lie below the window and give 0, not a negative weight. Those of 5000 lie far
  // above it and are not capped.
  for (const auto& [type, gains, handicap] : kCases) {
    horses.gains.Set(horse, gains);
    EXPECT_EQ(server.RateHorseForRace(race, horse, type), handicap) << gains;
  }
  // Now the window has no width, and the handicap must be 0 rather than the result of a division
  // by zero.
  calendar.maxGains.Set(race, 100);
  EXPECT_EQ(server.RateHorseForRace(race, horse, RaceType::Flat), 0);
}

TEST_F(Racing, AFieldIsFilledWhateverTheWorldLacks) {
  const int race = AddRace(RaceType::HarnessTrot);
  db.racecourses.country.Set(RacecourseOf(db, race), 1);
  calendar.prestige.Set(race, 100);
  calendar.conditions.Set(race, RaceConditions::Handicap);
  calendar.maxGains.Set(race, 5000000);
  // More horses than can run, so a small field comes from the rule and not from a shortage.
  for (int i = 0; i < 30; ++i) horses.stable.Set(server.CreateHorse(3, Breed::Trot, kTopLevel), rival);
  // No trot at all; so little that more come than can run; and the usual seven.
  for (const auto& [meetings, stableHorses] : {std::pair{0, 7}, {1, kMaxRunners}, {50, 7}}) {
    db.countries.trotMeetings.Set(1, meetings);
    // Clears the previous round, whose entries and fillers would otherwise count in this one.
    server.PurgeEntryList();
    server.CreateEntryList(kMeeting, kTopLevel, Breed::Trot);
    const Keys grid = SortedBy(server.CurrentEntries(), entries.gridSlot);
    // Asserted, because grid.back() below needs at least one entry.
    ASSERT_THAT(grid, SizeIs(AllOf(Ge(15), Le(kMaxRunners))));
    EXPECT_THAT(grid, SizeIs(db.meetingRaces.fieldSize[1]));
    // The rest are fillers: when seven horses come from the stables, at least eight have to be
    // made up.
    EXPECT_THAT(Where(grid, entries.filler, false), SizeIs(stableHorses));
    // The last slot equals the number of runners, as it must when the slots are numbered without
    // gaps.
    EXPECT_THAT(grid, SizeIs(entries.gridSlot[grid.back()]));
    EXPECT_EQ(entries.handicap[grid.back()], 25);
    // Sorting by handicap changes nothing, so the horses that start further back also have the
    // higher slots.
    EXPECT_EQ(SortedBy(grid, entries.handicap), grid);
    // Each runner needs a jockey of its own. A set drops duplicates, so its size shows whether one
    // was used twice.
    const Keys jockeys = Column(entries.jockey);
    EXPECT_THAT(std::set(jockeys.begin(), jockeys.end()), AllOf(SizeIs(grid.size()), Each(Ge(1))));
  }

  server.PurgeEntryList();
  // Without any horses, the shortage is logged and the whole field is made up of fillers of the
  // right age.
  horses.Clear();
  server.CreateEntryList(kMeeting, kTopLevel, Breed::Trot);
  EXPECT_TRUE(log.Contains("man manque 7\n"));
  EXPECT_THAT(Column(horses.age), AllOf(SizeIs(Ge(15)), Each(3)));
}

// A meeting may be asked for without its number, its group or its kind of race.
TEST_F(Racing, AMeetingLeftOpenOnOneCountHoldsEveryRaceThatMatchesTheOthers) {
  const int flat = AddRace(RaceType::Flat);
  const int trot = AddRace(RaceType::HarnessTrot);
  AddRace(RaceType::HarnessTrot);
  // The third race follows trot in the calendar, so its row is trot + 1. Its other group keeps it
  // out of the first case.
  calendar.group.Set(trot + 1, 1);
  constexpr auto kAnyBreed = static_cast<Breed>(kAnyValue);
  const struct {
    int meeting;
    int group;
    Breed breed;
    Keys races;
  } kCases[] = {{kMeeting, kTopLevel, kAnyBreed, {flat, trot}},
                {kAnyValue, kTopLevel, Breed::Gallop, {flat}},
                {kMeeting, kAnyValue, Breed::Trot, {trot, trot + 1}}};
  for (const auto& [meeting, group, breed, races] : kCases) {
    server.PurgeEntryList();
    server.CreateEntryList(meeting, group, breed);
    Keys held;
    for (const int row : db.meetingRaces.All()) {
      // Slots without a race hold 0 and are skipped. The order of the slots is compared too.
      if (db.meetingRaces.race[row] != 0) held.push_back(db.meetingRaces.race[row]);
    }
    EXPECT_EQ(held, races) << meeting << " " << group;
    for (const int race : races) EXPECT_THAT(db.FilterEntriesByRace(race), SizeIs(Ge(7))) << race;
  }
}

TEST_F(Racing, TheStatisticalModelFavoursClassAndGivesEachPlaceOnce) {
  const int race = AddRace();
  calendar.group.Set(race, 2);
  db.placeChances.Delete(db.placeChances.All().back());  // the closing row
  for (int i = 0; i < 12; ++i) AddEntry(race);
  horses.power.Set(entries.horse[1], 1);
  horses.power.Set(entries.horse[2], 150);
  int placings[2] = {};
  for (int run = 0; run < 100; ++run) {
    // The places of the last run must be cleared, or the count below would include them.
    for (const int entry : entries.All()) entries.place.Set(entry, 0);
    server.SimulateRaceByStatistics();
    // A place may stay empty, but no two horses may share it.
    for (int place = 1; place <= 7; ++place) ASSERT_THAT(Where(entries.All(), entries.place, place), SizeIs(Le(1)));
    // Counts the runs in which the weak horse and the strong one were placed at all, whatever the
    // place.
    for (const int i : {0, 1}) placings[i] += entries.place[i + 1] != 0;
  }
  // The strong horse must lead by more than 20 of the 100 runs, a margin that leaves room for
  // chance.
  EXPECT_GT(placings[1], placings[0] + 20);
}

// The places take their draws first, so the times take the last ones, a draw for each horse in the field's order.
TEST_F(Racing, TheStatisticalModelDrawsTheTimesOnceThePlacesAreSettled) {
  const int race = AddRace();
  // Cleared, so that the record afterwards is the time of this very race.
  for (int i = 0; i < 12; ++i) horses.kmRecord.Set(entries.horse[AddEntry(race)], 0);
  SeedRandom(5);
  server.SimulateRaceByStatistics();
  std::vector<int> drawsFromFirst;
  const Keys field = server.CurrentEntries();
  for (const int entry : field) {
    // Taking the difference from the first horse removes what the times have in common and leaves
    // only their draws.
    const double seconds = horses.kmRecord[entries.horse[entry]] - horses.kmRecord[entries.horse[field[0]]];
    drawsFromFirst.push_back(RoundToInt(seconds / 1000 * kRandMax));
  }

  // The same seed gives the same sequence, in which the draws of the times can then be looked for.
  SeedRandom(5);
  std::vector<int> draws(1000);
  for (int& draw : draws) draw = Rand();
  const auto timesStartAt = [&](size_t first) {
    for (size_t i = 0; i < drawsFromFirst.size(); ++i) {
      if (draws[first + i] - draws[first] != drawsFromFirst[i]) return false;
    }
    return true;
  };
  // The search ends early enough for a whole field to fit: with twelve horses it stops at 988 at
  // the latest, and the last draw read is number 999.
  size_t first = 0;
  while (first + field.size() < draws.size() && !timesStartAt(first)) ++first;
  // The loop also ends when nothing fits, so the match has to be checked once more.
  EXPECT_TRUE(timesStartAt(first));
  // At least one draw for each horse must have gone before, which shows that the places were
  // settled first.
  EXPECT_GE(first, field.size());
}

TEST_F(Racing, TipsLeaveTheResultsAloneAndDoNotPileUp) {
  AddRace(RaceType::HarnessTrot);
  server.CreateEntryList(kMeeting, kTopLevel, Breed::Trot);
  const auto makeTips = [&] {
    // Seeded anew for each call, so a second set of odds that differs would mean that the first
    // call left something behind.
    SeedRandom(3);
    server.MakeTips();
    return Column(entries.finalOdds);
  };
  const std::vector<float> odds = makeTips();
  EXPECT_THAT(odds, Each(AllOf(Ge(0.1), Le(56))));
  EXPECT_EQ(makeTips(), odds);
  // Still the number of one call, so the second has replaced the tips of the first.
  EXPECT_EQ(db.tips.Count(), 3 * 6 + 2);
  EXPECT_THAT(Column(entries.place), Each(0));
  EXPECT_THAT(Column(entries.time), Each(1200000));
  // Won is what an entry holds before it has run, so the outcome means nothing while the place is
  // 0.
  EXPECT_THAT(Column(entries.outcome), Each(RaceOutcome::Won));
  EXPECT_THAT(Column(entries.checkpointPlaces[0]), Each(0));
}

TEST_F(Racing, OddsSettleAsTheStartNears) {
  const int entry = AddEntry(AddRace());
  entries.finalOdds.Set(entry, 10);
  // InitBetting prepares the phases that UpdateOdds reads, and its result is one less than the
  // number of times the bookmaker will move.
  const int bookmakerTimes = server.InitBetting() + 1;
  EXPECT_EQ(server.UpdateOdds(180), 1);
  EXPECT_EQ(entries.bookmakerOdds[entry], entries.mutuelOdds[entry]);
  int bookmakerMoves = 0;
  for (int time = 170; time >= 0; time -= 10) {
    const float before = entries.mutuelOdds[entry];
    const float bookmakerBefore = entries.bookmakerOdds[entry];
    server.UpdateOdds(time);
    const float odds = entries.mutuelOdds[entry];
    // Time is in seconds and each phase lasts 60 of them: 170 falls in phase 2, 50 in phase 0.
    const float centre = entries.phaseOdds.Get(entry, time / 60);
    // The swing narrows within each phase. At 170 it may be 4 * 0.04 = 0.16, at 130 nothing; in
    // the last minute the step is only 0.016.
    EXPECT_NEAR(odds / centre, 1, std::max(0, time % 60 / 10 - 1) * (time < 60 ? 0.016 : 0.04) + 1e-6) << time;
    // The sign of the move: 1 when the odds rise, -1 when they fall, 0 when they stand.
    EXPECT_EQ(entries.oddsTrend[entry], (odds > before) - (odds < before));
    bookmakerMoves += entries.bookmakerOdds[entry] != bookmakerBefore;
  }
  EXPECT_NEAR(entries.mutuelOdds[entry], 10, 0.2);
  EXPECT_EQ(bookmakerMoves, bookmakerTimes);

  // Called every second, a phase's odds swing less and less, and then rest on its centre.
  server.UpdateOdds(180);
  // The swing narrows with each call and not with the clock. From 179 to 176 it may be 0.16, 0.12,
  // 0.08 and 0.04, and from 175 on the odds stay on the centre.
  for (int time = 179; time > 120; --time) {
    server.UpdateOdds(time);
    ASSERT_NEAR(entries.mutuelOdds[entry] / entries.phaseOdds.Get(entry, 2), 1, std::max(0, time - 175) * 0.04 + 1e-6)
        << time;
  }
  EXPECT_EQ(entries.mutuelOdds[entry], entries.phaseOdds.Get(entry, 2));
}

// Small exports around the natives, so that a test can call them by name and get a value back.
// Ride returns the game speed, which shows whether its orders reached a hosted race.
constexpr std::string_view kRaceDayScript = R"(
include "scripts/natives/stable.znd"
export func i32x UpToOurs() { Reunions_PasseCourse_VaNotre(); return GetCurrentRaceId(); }
export func i32x HorseOf(i32x who) { return GetChevalIndexFromPlayer(who); }
export func f32x Ride(i32x horse) { SetGameSpeed(2.0); SetDesiredSpeed(horse, 12.0); Accelerate(horse, 1, 5); return GetGameSpeed(); }
export func void Host() { CreateRaceServer(); }
export func void Finish() { SimulateGame(); }
export func void RunOne() { Reunions_Passe1Course(); }
export func void RunAll() { Reunions_PasseTout(); }
export func void Everything() {
  Ecurie_UpdateBudget(1); Reunions_CreeClassementsTuyaux(); Reunions_CreeClassementsCaracs();
  Reunions_InitialisationParis(); Reunions_ModifieCote(170); Reunions_CalculeGains(); NotifyClientDisconnect(1);
  CravacheUnCoup(0); Reunions_Passe1Course(); Reunions_PasseTout(); NewGameProc(77, 0); Create_C_Joins(77);
}
)";

TEST_F(Racing, AScriptHoldsAMeeting) {
  ScriptFixture script(kRaceDayScript);
  // The natives must be registered before the script is called. The next line checks that no
  // extern is left without one.
  const GameServerNatives natives(script.Parser(), server);
  EXPECT_THAT(script.Machine().GetUnboundExterns(), IsEmpty());
  Keys races;
  for (int i = 0; i < 4; ++i) races.push_back(AddRace());
  // Entered before the list is made, so CreateEntryList has to keep this entry and fill the field
  // around it.
  const int own = AddEntry(races[1], kCareerPlayer);
  server.CreateEntryList(kMeeting, kTopLevel, Breed::Gallop);
  // UpToOurs stops at the first race with this mark, so it passes race 1 and halts at race 2.
  db.meetingRaces.playerEntered.Set(2, true);

  // Race 1 is current and has none of the player's horses, hence -1.
  EXPECT_EQ(script.Call("HorseOf", 1).GetInt(), -1);
  EXPECT_EQ(script.Call("UpToOurs").GetInt(), races[1]);
  const int horse = script.Call("HorseOf", 1).GetInt();
  // Scripts count horses from 0, the grid from 1.
  EXPECT_EQ(horse, entries.gridSlot[own] - 1);
  // Without a hosted race the orders have no effect, and the speed reads 0 instead of the 2 that
  // was set.
  EXPECT_EQ(script.Call("Ride", horse).GetFloat(), 0);
  script.Call("Host");
  EXPECT_EQ(script.Call("Ride", horse).GetFloat(), 2);
  // The 12 that was set first, raised by 0.5 through Accelerate, so the order of the two calls
  // matters.
  EXPECT_FLOAT_EQ(server.GetHostedHorse(horse)->orders.desiredSpeed, 12.5);
  script.Call("Finish");
  EXPECT_GE(entries.place[own], 1);

  const int racesRun = horses.racesRun[entries.horse[own]];
  server.SetCurrentRaceIndex(3);
  script.Call("RunOne");
  // Set back to the start, where the races are already done, so RunAll has to pass over them and
  // run only what is left.
  server.SetCurrentRaceIndex(1);
  script.Call("RunAll");
  EXPECT_THAT(Sent("RaceFinished"), SizeIs(2));
  EXPECT_THAT(Where(db.meetingRaces.All(), db.meetingRaces.done, true), ElementsAre(1, 2, 3, 4));
  // One winner in each of the four races, at half the purse of 10000.
  EXPECT_THAT(Where(entries.All(), entries.gains, 5000), SizeIs(4));
  // The player's race was over before RunAll, and a second settlement would have raised this
  // count.
  EXPECT_EQ(horses.racesRun[entries.horse[own]], racesRun);
}

TEST_F(Racing, NothingHappensOnceTheDatabaseIsGone) {
  ScriptFixture script(kRaceDayScript);
  const GameServerNatives natives(script.Parser(), server);
  AddEntry(AddRace());
  // Destroyed directly and not through the server, which therefore gets no call to prepare for it.
  // Everything below has to return without touching a table.
  databases.DestroyDatabase(handle);
  script.Call("Everything");
  server.NextWeek();
  server.InitAuction();
  server.CreateEntryList(1, 1, Breed::Gallop);
  EXPECT_EQ(server.GetCurrentRaceId(), 0);
}

}  // namespace

/*
 * Recomputes who has earned what over the season and derives standings, salaries and renown from
 * it. RecomputeSeasonGains rebuilds the gains from the calendar and should run first, since the
 * other two methods sort by them. UpdateTop10 fills the table, with news on request, and rates
 * jockeys and computer stables. UpdateStableValues rates the player's stable by other rules.
 * Several helpers share the scratch score of the stables, so each writes it before reading it.
 */
#include "game/common_rules.h"
#include "game/game_server.h"
#include "game/people.h"
#include "game/race_results.h"

namespace {

constexpr int kTopRanks = 10;

// A winner that no longer exists is struck from the result.
void CreditWinner(const Field<int>& placed, int race, const GameTable& winners, const Field<int>& seasonGains,
                  int prize) {
  const int winner = placed[race];
  // The place was not awarded, or went to a filler.
  if (winner == 0) return;
  if (winners.Has(winner)) {
    seasonGains.Add(winner, prize);
  } else {
    placed.Set(race, 0);
  }
}

// One column of the Top10 table, and what should now stand in it.
struct Ranking {
  const Field<int>& column;
  const Field<std::string>& names;
  Keys ranked;

  // Ranks past the end give 0, which empties the rest of the column when fewer than ten qualify.
  int At(int rank) const { return IsIndexOf(rank, ranked) ? ranked[rank] : 0; }
  // The column must still hold the old table. Whoever stood at this rank or a better one has not
  // climbed: going from third to second counts, falling from first to second does not.
  bool HasClimbedTo(int rank) const {
    for (int before = 0; before <= rank; ++before) {
      if (column.AtIndex(before) == At(rank)) return false;
    }
    return At(rank) != 0;
  }
};

void RateJockeys(const JockeyTable& jockeys) {
  const Keys ranked = SortedBy(jockeys.All(), jockeys.gains, SortOrder::Descending);
  const auto fame = [&](int jockey) {
    // Added as doubles, so that two large gains cannot overflow an int.
    return static_cast<double>(jockeys.gains[jockey]) + jockeys.seasonGains[jockey];
  };
  double greatestFame = 0;
  for (const int jockey : ranked) greatestFame = std::max(greatestFame, fame(jockey));

  for (const int jockey : ranked) {
    jockeys.renown.Set(jockey, Ratio(fame(jockey), greatestFame) * 99);
    jockeys.experience.Set(jockey, Ratio(jockeys.gains[jockey], jockeys.gains[ranked.front()]) * 99);
    // The jockey with the highest gains keeps the salary he has. For the others, pay follows the
    // renown and experience just written.
    if (jockey != ranked.front()) {
      jockeys.salary.Set(jockey, ComputeJockeySalary(jockeys.renown[jockey], jockeys.experience[jockey]));
    }
  }
}

// Half of a computer stable's renown is for this season and half for all time.
void RateComputerStables(const StableTable& stables) {
  const Keys bySeason = SortedBy(stables.All(), stables.seasonGains);
  const Keys byTotal = SortedBy(bySeason, stables.totalGains);
  // Sorted ascending, so the poorest stable gets 1 point and the richest 50; the sixth of eleven
  // gets 5 / 10 * 49 + 1 = 25.5. The player's stable takes up a position as well, though its
  // renown is set elsewhere.
  const auto points = [&](size_t position) { return Ratio(position, bySeason.size() - 1) * 49 + 1; };
  for (size_t i = 0; i < bySeason.size(); ++i) {
    if (bySeason[i] != kPlayerStable) stables.scratchScore.Set(bySeason[i], points(i));
  }
  for (size_t i = 0; i < byTotal.size(); ++i) {
    if (byTotal[i] != kPlayerStable) {
      stables.renown.Set(byTotal[i], RoundToInt(stables.scratchScore[byTotal[i]] + points(i)));
    }
  }
}

double RenownOfBuildings(GameServer& server) {
  constexpr double kWhenTendedByOwner = 3;
  const GameJoins& db = server.Joins();
  const double setting = db.locations.surroundings[HomeLocation(db)] == Surroundings::Prestigious ? 1.1 : 1.0;
  double renown = 0;
  for (const int plot : BuiltPlots(db)) {
    const double bonus = db.buildings.renownBonus[db.plots.building[plot]];
    renown += bonus * setting;
    // The owner's care replaces the plain bonus with 3 but leaves the extra for the setting. A
    // bonus of 2 in a prestigious place gives 2.2, and 3.2 when tended.
    if (server.IsHorseInOwnerSlots(OwnerTask::Upkeep, plot)) renown += kWhenTendedByOwner - bonus;
  }
  return renown;
}

double RenownOfStaff(GameJoins& db) {
  const Keys members = db.FilterStaffByPlayer(kCareerPlayer);
  double morale = 0;
  for (const int member : members) morale += db.staff.morale[member];
  // A tenth of the mean morale: 80 gives 8 points, however many staff there are.
  return Ratio(morale, members.size()) * 0.1;
}

// Up to 25, for the last of the list.
double RenownOfPosition(const Keys& stables) {
  const auto position = std::find(stables.begin(), stables.end(), kPlayerStable) - stables.begin();
  // The list must contain the player's stable and run from worst to best. Fourth of ten gives 4 *
  // 25 / 10 = 10.
  return Ratio((position + 1) * 25.0, stables.size());
}

// Each horse scores, for its stable, the number of horses that are worth less.
Keys RankStablesByHorses(GameJoins& db) {
  const StableTable& stables = db.stables;
  for (const int stable : stables.All()) stables.scratchScore.Set(stable, 0);
  const Keys horses = SortedBy(db.FilterHorses({.boarding = Boarding::Included}), db.horses.value);
  // The index is the number of horses sorted before this one. A stable with the second and the
  // fourth of four horses scores 1 + 3 = 4.
  for (size_t i = 0; i < horses.size(); ++i) stables.scratchScore.Add(db.horses.stable[horses[i]], i);
  return SortedBy(stables.All(), stables.scratchScore);
}

}  // namespace

// The season is the last running of every race in the calendar, so it always spans the past year.
void GameServer::RecomputeSeasonGains() {
  // CreditWinner adds to the gains, so without this reset each run would count the season again.
  for (const int stable : db_.stables.All()) db_.stables.seasonGains.Set(stable, 0);
  for (const int jockey : db_.jockeys.All()) db_.jockeys.seasonGains.Set(jockey, 0);
  for (const int horse : db_.FilterHorses({})) db_.horses.seasonGains.Set(horse, 0);

  const CalendarTable& calendar = db_.calendar;
  for (const int race : db_.FilterCalendar({.type = EventType::Race})) {
    const int purse = calendar.purse[race];
    for (int place = 0; place < kPaidPlaces; ++place) {
      const int prize = PrizeFor(place, purse);
      CreditWinner(calendar.placedHorses[place], race, db_.horses, db_.horses.seasonGains, prize);
      CreditWinner(calendar.placedJockeys[place], race, db_.jockeys, db_.jockeys.seasonGains, prize);
      CreditWinner(calendar.placedStables[place], race, db_.stables, db_.stables.seasonGains, prize);
    }
  }
}

void GameServer::UpdateTop10(bool report) {
  const Top10Table& top10 = db_.top10;
  // The new orders are worked out in full before the table changes. Horses below the top level do
  // not appear in it.
  const Ranking rankings[] = {
      {top10.horse, db_.horses.name,
       SortedBy(db_.FilterHorses({.level = kTopLevel}), db_.horses.seasonGains, SortOrder::Descending)},
      {top10.jockey, db_.jockeys.name, SortedBy(db_.jockeys.All(), db_.jockeys.seasonGains, SortOrder::Descending)},
      {top10.stable, db_.stables.name, SortedBy(db_.stables.All(), db_.stables.seasonGains, SortOrder::Descending)}};

  // Has to finish before the next loop overwrites the columns, because HasClimbedTo compares with
  // the old ones.
  for (int rank = 0; report && rank < kTopRanks; ++rank) {
    for (const Ranking& ranking : rankings) {
      if (!ranking.HasClimbedTo(rank)) continue;
      const int news =
          AnnounceName(*this, NewsType::Ranking, FormattedText::ClimbsRanking, ranking.names[ranking.At(rank)]);
      db_.news.numbers[0].Set(news, rank + 1);
    }
  }
  for (int rank = 0; rank < kTopRanks; ++rank) {
    for (const Ranking& ranking : rankings) ranking.column.Set(top10.KeyAt(rank), ranking.At(rank));
  }
  RateJockeys(db_.jockeys);
  RateComputerStables(db_.stables);
}

void GameServer::UpdateStableValues() {
  // Each boarder is worth one point.
  const double ofBoarders = db_.FilterHorses({.boarding = Boarding::Only}).size();
  const double ofTheYard = RenownOfBuildings(*this) + RenownOfStaff(db_) + ofBoarders;
  const double ofHorses = RenownOfPosition(RankStablesByHorses(db_));
  // Together with the position by horses this gives at most 50, so the rest has to come from the
  // yard.
  const double ofGains = RenownOfPosition(SortedBy(db_.stables.All(), db_.stables.seasonGains));
  const double renown = ofGains + ofTheYard + ofHorses;

  db_.players.renown.Set(kCareerPlayer, renown);
  db_.stables.renown.Set(kPlayerStable, RoundToInt(renown));
  // Tests the value before rounding: 69.6 is stored for the stable as 70 but does not reach this
  // objective. From 90 on, both are unlocked.
  if (renown >= 70) UnlockMultiplayerReward(Objective::Renown);
  if (renown >= 90) UnlockMultiplayerReward(Objective::GreatRenown);
}

/*
 * Settles a finished race from the places and odds stored with its entries. ComputeBetGains pays
 * the bets first: SettleBet turns the slots that a bet names into picks, BetPayout prices them,
 * and the result goes to the bet, the player's balances and the treasury. It then takes the
 * entries by place to pay prizes and choose the jockeys' comments, where CommentOnRace also
 * settles the outcome.
 */
#include "game/bets.h"

#include "game/chance.h"
#include "game/game_server.h"

namespace {

bool IsWithin(int place, int worstPlace) { return place >= 1 && place <= worstPlace; }

// What each unit staked brings back; nothing for a lost bet. Odds to be placed grow with the field.
double ReturnPerUnit(BetType type, const BetPick& a, const BetPick& b, const BetPick& c, int runners) {
  // With 16 runners this is 0.125, so a TopTwo bet at odds of 8 returns 8 * 0.125 + 1, or 2 per
  // unit. The 1 is the stake itself.
  const double topTwo = runners / 128.0;
  const double topThree = runners / 288.0;
  const bool pair = IsWithin(a.place, 2) && IsWithin(b.place, 2);
  const bool trio = IsWithin(a.place, 3) && IsWithin(b.place, 3) && IsWithin(c.place, 3);
  const bool pairInOrder = a.place == 1 && b.place == 2;
  switch (type) {
    case BetType::Win: return a.place == 1 ? a.odds + 1 : 0;
    case BetType::TopTwo: return IsWithin(a.place, 2) ? a.odds * topTwo + 1 : 0;
    case BetType::TopThree: return IsWithin(a.place, 3) ? a.odds * topThree + 1 : 0;
    case BetType::Pair: return pair ? 1 + 2 * (a.odds + b.odds) * topTwo : 0;
    case BetType::WeightedPair:
      // Each horse earns its full odds only in its named place. With 16 runners and odds of 5 and
      // 3, the named order returns 10 and the reverse 2.
      return pair ? (a.place == 1 ? a.odds : a.odds * topTwo) + (b.place == 2 ? b.odds + 2 : b.odds * topTwo + 1) : 0;
    case BetType::PairInOrder: return pairInOrder ? 1 + 2 * (a.odds + b.odds) : 0;
    case BetType::Trio: return trio ? 1 + 3 * (a.odds + b.odds + c.odds) * topThree : 0;
    case BetType::TrioInOrder: return pairInOrder && c.place == 3 ? 1 + 3 * (a.odds + b.odds + c.odds) : 0;
  }
  return 0;
}

std::array<BetPick, 3> PicksOf(const GameJoins& db, int bet, const Keys& grid) {
  const bool pariMutuel = db.bets.oddsKind[bet] == OddsKind::PariMutuel;
  std::array<BetPick, 3> picks;
  for (int i = 0; i < std::ssize(picks); ++i) {
    // Slots count from 1, so an empty slot 0 or one beyond the field gives entry 0 instead of an
    // index outside the grid.
    const int64_t position = db.bets.gridSlots.Get(bet, i) - int64_t{1};
    const int entry = IsIndexOf(position, grid) ? grid[position] : 0;
    picks[i] = {db.entries.place[entry], pariMutuel ? db.entries.finalOdds[entry] : db.bets.bookmakerOdds[i][bet]};
  }
  return picks;
}

void SettleBet(GameServer& server, int bet, const Keys& grid) {
  const GameJoins& db = server.Joins();
  const int player = db.bets.player[bet];
  const int stake = db.bets.stake[bet];
  const int payout = ToInt(BetPayout(db.bets.type[bet], stake, PicksOf(db, bet, grid), grid.size()));
  const int balance = SaturateToInt(int64_t{payout} - stake);
  db.bets.payout.Set(bet, payout);
  db.bets.balance.Set(bet, balance);
  db.players.totalStakes.Add(player, stake);
  db.players.raceBetBalance.Add(player, balance);
  db.players.betBalance.Add(player, balance);
  // The whole payout moves, not the balance, as no stake is taken here: 100 staked for a payout of
  // 250 moves 250 and records a balance of 150.
  server.MoveMoney(payout, &db.players.betIncome, player);
}

RaceOutcome OutcomeOf(int place) {
  if (place == 1) return RaceOutcome::Won;
  return IsWithin(place, kPaidPlaces) ? RaceOutcome::Placed : RaceOutcome::Unplaced;
}

// The jockey tells of the early race and then of the finish, by where the horse lay at the checkpoints.
void CommentOnRace(GameJoins& db, int entry) {
  const EntryTable& entries = db.entries;
  const int early = entries.checkpointPlaces[0][entry];
  const int middle = entries.checkpointPlaces[1][entry];
  const int late = entries.checkpointPlaces[2][entry];
  const auto comment = [&](const Field<FormattedText>& column, const std::array<int, 3>& places) {
    const Keys comments = db.FilterJockeyComments(places, entries.outcome[entry]);
    if (!comments.empty()) column.Set(entry, db.jockeyComments.text[PickFrom(comments)]);
  };

  if (entries.outcome[entry] == RaceOutcome::BrokeGait) {
    // A late place silences the early one: 3 and then 5 asks for {0, 0, 5}, while 3 and then 0
    // asks for {3, 0, 0}.
    comment(entries.firstComment, {late == 0 ? early : 0, 0, late});
    entries.secondComment.Set(entry, FormattedText::JockeyBrokeGait);
  } else {
    // The outcome is stored first because the comments are filtered by it.
    entries.outcome.Set(entry, OutcomeOf(entries.place[entry]));
    comment(entries.firstComment, {early, middle, 0});
    comment(entries.secondComment, {0, 0, late});
  }
}

}  // namespace

// The small margin keeps a payout that is whole on paper from being cut to one less.
double BetPayout(BetType type, double stake, const std::array<BetPick, 3>& picks, int runners) {
  return stake * ReturnPerUnit(type, picks[0], picks[1], picks[2], runners) * (1 + 1e-12);
}

void GameServer::ComputeBetGains() {
  const EntryTable& entries = db_.entries;
  // PicksOf reads slot n as position n - 1, which holds only in grid order with no slot left out.
  const Keys grid = SortedBy(CurrentEntries(), entries.gridSlot);
  // SettleBet adds to this balance, so the sum of the race before must go first.
  for (const int player : db_.players.All()) db_.players.raceBetBalance.Set(player, 0);
  for (const int bet : db_.bets.All()) SettleBet(*this, bet, grid);

  for (const int entry : SortedBy(grid, entries.place)) {
    entries.temperamentGap.Set(entry, std::abs(entries.horseTemperament[entry] - entries.jockeyTemperament[entry]));
    const int player = entries.player[entry];
    if (player == 0) continue;
    if (IsWithin(entries.place[entry], kPaidPlaces)) MoveMoney(entries.gains[entry], &db_.players.prizeIncome, player);
    CommentOnRace(db_, entry);
  }
}

/*
 * Moves horses between the player's stable and the computer stables, and keeps the auctions going.
 * UpdateSaleCalendar announces the sale of the coming week, and when a sale falls in the given
 * week it closes the auction and makes the horses for the sale that follows.
 */
#include "core/log.h"
#include "game/chance.h"
#include "game/common_rules.h"
#include "game/game_server.h"

namespace {

std::optional<int> FindSale(GameJoins& db, int week) {
  const Keys sales = db.FilterCalendar({.type = EventType::Sale, .week = week});
  return sales.empty() ? std::nullopt : std::optional(sales.front());
}

void AnnounceSale(GameServer& server, int sale) {
  const GameJoins& db = server.Joins();
  // A sale already on the agenda gets a reminder. Otherwise an invitation ad is added, with the
  // sale's key stored in its first number.
  if (Where(Where(db.agenda.All(), db.agenda.type, EventType::Sale), db.agenda.event, sale).empty()) {
    db.ads.numbers[0].Set(server.AddAd(AdType::SaleInvitation, FormattedText::SaleInvitationAd), sale);
  } else {
    server.AddInformation(InformationType::Horses, FormattedText::SaleReminder);
  }
}

// The first two sales of the year are of yearlings, and the first takes only the very best.
void CreateSaleBatch(GameServer& server, int saleNumber) {
  const int oldest = saleNumber == 1 || saleNumber == 2 ? 1 : 8;
  // Sale 1 holds the top level twice, so the draw below cannot give another. Later sales draw
  // evenly between the top two levels.
  const int levels[] = {saleNumber == 1 ? kTopLevel : kTopLevel - 1, kTopLevel};
  for (int left = RandFromTo(20, 25); left > 0; --left) {
    const Breed breed = RandFromTo(Breed::Gallop, Breed::Trot);
    const int age = RandFromTo(1, oldest);
    const int level = levels[RandBelow(2)];
    const int horse = server.CreateHorse(age, breed, level);
    server.Joins().horses.saleType.Set(horse, SaleType::Auction);
    server.AssignParents(horse);
  }
}

}  // namespace

void GameServer::BuyHorse(int horse) {
  if (!db_.horses.Has(horse)) return;
  db_.horses.stable.Set(horse, db_.players.stable[kCareerPlayer]);
  InitHorsePlanning(horse);
  db_.horses.saleType.Set(horse, SaleType::None);
}

void GameServer::SellHorse(int horse) {
  if (!db_.horses.Has(horse)) return;
  // The horse's owner tasks, race entries and plan are removed before it changes stable, so none
  // of them goes on naming a horse the player no longer has.
  RemoveFromOwnerSlots(OwnerTask::Feeding, horse);
  RemoveFromOwnerSlots(OwnerTask::Training, horse);
  CancelRaceEntries(db_, horse);
  db_.planning.Delete(db_.FilterPlanningByHorse(horse));

  // Top-level horses go to stables that are not national, the others to national ones.
  const int stable = PickStableForHorse(db_.horses.level[horse] != kTopLevel);
  db_.horses.stable.Set(horse, stable);
  db_.horses.saleType.Set(horse, SaleType::None);
  LogPrintf(
      "Cheval transf\xE9r\xE9 \xE0 l'\xE9"
      "curie %i\n",
      stable);
}

// Returns the stable with the fewest horses among those without a player and of the requested
// kind.
int GameServer::PickStableForHorse(bool national) {
  constexpr int kStableOfLastResort = 7;
  const StableTable& stables = db_.stables;
  // The counts are rebuilt from zero on each call, so horses that moved since the last call are
  // counted where they are now.
  for (const int stable : stables.All()) stables.horseCount.Set(stable, 0);
  for (const int horse : db_.FilterHorses(kEveryHorse)) stables.horseCount.Add(db_.horses.stable[horse], 1);

  const Keys candidates = Where(Where(stables.All(), stables.player, 0), stables.national, national);
  return candidates.empty() ? kStableOfLastResort : SortedBy(candidates, stables.horseCount).front();
}

void GameServer::UpdateSaleCalendar(int week) {
  if (const std::optional<int> sale = FindSale(db_, week + 1)) AnnounceSale(*this, *sale);
  if (const std::optional<int> sale = FindSale(db_, week)) {
    CloseAuctionSale();
    // The batch follows the number of the next sale, not of the one just closed: when the next
    // sale is number 1, the new horses are top-level yearlings.
    CreateSaleBatch(*this, db_.calendar.saleNumber[db_.calendar.nextSale[*sale]]);
  }
}

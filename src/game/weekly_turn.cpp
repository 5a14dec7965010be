/*
 * Plays one week of the game on the tables of a shared database. NextWeek first settles the plans
 * and ages the old messages, then gives the horses their week, then each player's stable, and ends
 * with retirements, sales, totals and the calendar. The steps hand results on mainly through table
 * rows, so their order is part of the logic. News for the player is left as information rows.
 */
#include <map>

#include "core/random.h"
#include "database/database.h"
#include "game/common_rules.h"
#include "game/game_server.h"
#include "game/horse_care.h"
#include "game/horse_life.h"
#include "game/horse_plan.h"
#include "game/market.h"
#include "game/people.h"

namespace {

void ClearOldMessages(const GameJoins& db) {
  const InformationTable& informations = db.informations;
  // A message survives one clearing: a fresh row only loses its flag here, and the next turn
  // deletes it. Marking first would delete them all.
  informations.Delete(Where(informations.All(), informations.fresh, false));
  for (const int information : informations.All()) informations.fresh.Set(information, false);
  db.news.Clear();
}

void PayTheWeek(GameServer& server, int player) {
  const GameJoins& db = server.Joins();
  const PlayerTable& players = db.players;
  // Takes the forecast as it stands after RunStable has drawn up the budget, so this must not run
  // earlier.
  const int treasury = players.forecast[player];
  players.treasury.Set(player, treasury);
  if (treasury < 0) {
    // A treasury of -1500 is reported as 1500. Negating in 64 bits keeps the lowest int from
    // overflowing.
    db.informations.number.Set(server.AddInformation(InformationType::Estate, FormattedText::InDebt),
                               SaturateToInt(-int64_t{treasury}));
  }
  // With no weeks left there is no loan to count down, and going on would take the counter below
  // zero.
  if (players.loanWeeksLeft[player] == 0) return;
  players.loanWeeksLeft.Add(player, -1);
  if (players.loanWeeksLeft[player] == 0) players.loan.Set(player, 0);
}

void AdvanceConstructions(GameServer& server) {
  const GameJoins& db = server.Joins();
  const PlotTable& plots = db.plots;
  for (const int plot : plots.All()) {
    if (plots.weeksToBuild[plot] == 0) continue;
    plots.weeksToBuild.Add(plot, -1);
    if (plots.weeksToBuild[plot] != 0) continue;

    plots.building.Set(plot, plots.underConstruction[plot]);
    plots.underConstruction.Set(plot, 0);
    const int information = server.AddInformation(InformationType::Estate, FormattedText::BuildingFinished);
    db.informations.plot.Set(information, plot);
    // The level is looked up through the building that was just set, so this must follow the swap
    // above.
    db.informations.number.Set(information, db.buildings.level[plots.building[plot]]);
  }
}

// He can be hired again, for a tenth more.
void LetGo(GameServer& server, int member) {
  GameJoins& db = server.Joins();
  const StaffTable& staff = db.staff;
  staff.salary.Set(member, ToInt(1.1 * staff.salary[member]));
  // Left set, the flag would have him let go again in the first week after a new hiring.
  staff.dismissed.Set(member, false);
  staff.player.Set(member, 0);
  server.RemoveFromOwnerSlots(OwnerTask::Managing, member);

  // Plans may still name him: his place as lad is emptied, and a trainer's horses go to the
  // outside trainer.
  for (const int horse : db.FilterHorses(kOwnHorses)) {
    const HorsePlan plan(db, horse);
    if (db.planning.lad[plan.Settings()] == member) db.planning.lad.Set(plan.Settings(), 0);
    if (staff.type[member] == StaffType::Trainer && plan.Trainer() == TrainerType::OwnTrainer) {
      db.planning.trainer.Set(plan.Settings(), TrainerType::Outside);
    }
  }
}

void RunStable(GameServer& server, int player, int64_t visitFees) {
  GameJoins& db = server.Joins();
  server.UpdateStaffOccupationAndMorale(MoraleEvent::NewWeek);
  server.DrawUpBudget(player, visitFees);
  PayTheWeek(server, player);
  AdvanceConstructions(server);
  // Dismissed staff go last and so still belong to the player while the budget is drawn up.
  for (const int member : Where(db.FilterStaffByPlayer(player), db.staff.dismissed, true)) LetGo(server, member);
}

void SellOfferedHorses(GameServer& server) {
  GameJoins& db = server.Joins();
  const HorseTable& horses = db.horses;
  const double renown = db.players.renown[kCareerPlayer];
  for (const int horse : db.FilterHorses({.stable = kPlayerStable, .saleType = SaleType::Private})) {
    // Renown raises the limit that the draw must stay under: 0 gives 0.7, 0.5 gives 0.85.
    if (RandUnit() < 0.3 * renown + 0.7) {
      // The message gives what the buyer paid, which the stable's renown sets against the estimate.
      const int price = PrivateSalePrice(horses.value[horse], renown);
      server.MoveMoney(price, &db.players.saleIncome, kCareerPlayer);
      const int information =
          InformOfName(server, InformationType::Horses, FormattedText::HorseSold, horses.name[horse]);
      db.informations.number.Set(information, price);
      // Comes last, so that the price and the message are made while the horse is still the
      // player's.
      server.SellHorse(horse);
    } else {
      horses.saleType.Set(horse, SaleType::None);
      InformOfName(server, InformationType::Horses, FormattedText::HorseNotSold, horses.name[horse]);
    }
  }
}

bool PlayerHoldsRecord(GameJoins& db, Breed breed) {
  const Keys horses = db.FilterHorses({.breed = breed});
  const auto holds = [&](const Field<float>& record) {
    // The lowest figure is the best. On a tie the first horse counts, and a breed without horses
    // has no holder.
    const auto best =
        std::min_element(horses.begin(), horses.end(), [&](int a, int b) { return record[a] < record[b]; });
    return best != horses.end() && db.horses.stable[*best] == kPlayerStable;
  };
  return holds(db.horses.kmRecord) || holds(db.horses.secondKmRecord);
}

}  // namespace

void GameServer::NextWeek() {
  if (!db_.GameDatabase()) return;
  // Rows that the scripts deleted would otherwise still count.
  db_.GameDatabase()->DeleteNow();

  PurgeEntryList();
  PlanStaffTraining();
  LetHeadLadPrepareHorses(*this);
  if (FindStaffMember(db_, StaffType::Manager) != 0) db_.info.managementStyle.Set(DrawManagementStyle());
  UpdateOwnerPlanning(kCareerPlayer);
  ClearOldMessages(db_);

  // A visit clears its booking, so the fees are counted before the horses have their week.
  std::map<int, int64_t> visitFees;
  for (const int player : db_.players.All()) visitFees[player] = FeesOfVisitsDue(db_, player, false);
  AdvanceHorses(*this);
  for (const int player : db_.players.All()) RunStable(*this, player, visitFees[player]);
  RetireHorses(*this);
  SellOfferedHorses(*this);

  RecomputeSeasonGains();
  UpdateAds(false);
  UpdateSaleCalendar(db_.info.week.Get());
  UpdateStableValues();
  if (PlayerHoldsRecord(db_, Breed::Gallop)) UnlockMultiplayerReward(Objective::GallopRecord);
  if (PlayerHoldsRecord(db_, Breed::Trot)) UnlockMultiplayerReward(Objective::TrotRecord);
  // Comes last, so that the steps above still work on the week that is ending.
  AdvanceCalendar();
}

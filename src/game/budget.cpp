#include <algorithm>
#include <limits>

#include "game/breeding.h"
#include "game/common_rules.h"
#include "game/financial_analysis.h"
#include "game/game_server.h"
#include "game/horse_care.h"
#include "game/horse_plan.h"

namespace {

// Sums are worked out in 64 bits and saturate when they are stored.
using Money = int64_t;

Money WeeklyUpkeep(GameServer& server) {
  const GameJoins& db = server.Joins();
  Money sum = 0;
  for (const int plot : BuiltPlots(db)) {
    if (!server.IsHorseInOwnerSlots(OwnerTask::Upkeep, plot)) sum += db.buildings.upkeep[db.plots.building[plot]];
  }
  return sum;
}

// A loan that was just taken out starts to run here.
Money WeeklyLoanPayment(const GameJoins& db, int player) {
  const int loan = db.players.loan[player];
  if (loan != 0 && db.players.loanWeeksLeft[player] == 0) {
    db.players.loanWeeksLeft.Set(player, SaturateToInt(int64_t{db.loans.years[loan]} * kWeeksPerYear));
  }
  return db.players.loanWeeksLeft[player] != 0 ? db.loans.weeklyPayment[loan] : 0;
}

// A boarder leaves in the turn that ends its last week, before the week is paid.
Money WeeklyBoardingIncome(GameJoins& db, int stable, bool beforeTheWeek) {
  Money sum = 0;
  for (const int horse : db.FilterHorses({.stable = stable, .boarding = Boarding::Only})) {
    if (!beforeTheWeek || db.horses.boardingWeeks[horse] > 1) sum += db.horses.boardingFee[horse];
  }
  return sum;
}

// Without a feed store the stable buys by the sack, at twice the price.
Money WeeklyFeedCost(GameServer& server, Money horsesAtHome) {
  const int perHorse = server.FindBuildingOfType(BuildingType::Pasture) ? 40 : 80;
  return horsesAtHome * perHorse * (server.FindBuildingOfType(BuildingType::FeedStore) ? 1 : 2);
}

std::optional<BuildingType> FacilityFor(Activity activity) {
  if (activity > Activity::Lesson && activity <= Activity::LastLesson) return BuildingType::SchoolingRing;
  if (activity >= Activity::SpeedCanter && activity <= Activity::BehaviourWork) return BuildingType::Gallops;
  switch (activity) {
    case Activity::Rest: return BuildingType::Paddock;
    case Activity::ReturnToForm: return BuildingType::Walker;
    case Activity::MaintenanceCanter: return BuildingType::CanterTrack;
    case Activity::TechniqueWork: return BuildingType::Arena;
    default: return std::nullopt;
  }
}

// A facility that the stable lacks is hired, for what its first level costs to keep. A horse too young to be trained
// costs nothing, whatever trainer its plan names: its week has no work, and its plan cannot be changed yet.
Money WeeklyTrainingCost(GameServer& server, int horse, Activity activity, bool beforeTheWeek) {
  constexpr int kOutsideTrainerFee = 475;
  GameJoins& db = server.Joins();
  // The year's end makes every horse a year older once it has had its week.
  const bool agedSinceItsWeek = !beforeTheWeek && db.info.week.Get() == kWeeksPerYear - 1;
  if (db.horses.age[horse] - agedSinceItsWeek < kFirstTrainingAge) return 0;
  if (HorsePlan(db, horse).Trainer() == TrainerType::Outside) return kOutsideTrainerFee;

  const std::optional<BuildingType> facility = FacilityFor(activity);
  if (!facility || server.FindBuildingOfType(*facility)) return 0;
  const Keys levels = Where(db.buildings.All(), db.buildings.type, *facility);
  return levels.empty() ? 0 : db.buildings.upkeep[levels.front()];
}

// Before the week, the work that the trainer will draw is not known: the budget counts the least that it can cost,
// and the screen shows how much more the dearest draw would come to.
struct CostRange {
  Money least = 0;
  Money most = 0;
};

CostRange WeeklyTrainingCosts(GameServer& server, int horse, bool beforeTheWeek) {
  GameJoins& db = server.Joins();
  if (!beforeTheWeek) {
    const Money cost = WeeklyTrainingCost(server, horse, HorsePlan(db, horse).ThisWeek(), false);
    return {cost, cost};
  }
  CostRange range{std::numeric_limits<Money>::max(), 0};
  for (const Activity activity : PlannedActivities(db, horse)) {
    const Money cost = WeeklyTrainingCost(server, horse, activity, true);
    range = {std::min(range.least, cost), std::max(range.most, cost)};
  }
  return range;
}

// A foal due this week is born before the week is charged, and is fed from then on.
int FoalsDue(const GameJoins& db) {
  const HorseTable& horses = db.horses;
  int due = 0;
  for (const int foal : Where(horses.All(), horses.age, kUnbornAge)) {
    if (horses.weeksSinceBirthday[foal] + 1 == kBirthWeek) ++due;
  }
  return due;
}

// The first week of an illness or an injury clears the bill, which was paid in the week that it struck.
Money MedicalBill(GameJoins& db, int horse, bool beforeTheWeek) {
  const Activity activity = HorsePlan(db, horse).ThisWeek();
  const bool paid = beforeTheWeek && (activity == Activity::Ill || activity == Activity::Injured);
  return paid ? 0 : db.horses.medicalCosts[horse];
}

// Dismissal costs two more weeks' pay, unless the stable is in debt.
Money WeeklySalaries(const GameJoins& db, const Keys& members) {
  const bool paysNotice = db.players.treasury[kCareerPlayer] >= 0;
  Money sum = 0;
  for (const int member : members) {
    sum += Money{db.staff.salary[member]} * (db.staff.dismissed[member] && paysNotice ? 3 : 1);
  }
  return sum;
}

// The budget is worked out whenever a screen shows it, and the manager says each thing once.
void ReportOutsideHelp(GameServer& server, StaffType type) {
  const GameJoins& db = server.Joins();
  const InformationTable& informations = db.informations;
  const std::string name = db.Text(db.staffTypes.name[CodeOf(type)]);
  // He may have said it before the player chose another language.
  const auto isToldOf = [&](int information) { return db.InChosenLanguage(informations.name[information]) == name; };
  if (std::ranges::none_of(Where(informations.All(), informations.text, FormattedText::OutsideHelpHired), isToldOf)) {
    InformOfName(server, InformationType::Staff, FormattedText::OutsideHelpHired, name);
  }
}

Money WeeklyOutsideHelp(GameServer& server) {
  GameJoins& db = server.Joins();
  const std::pair<StaffType, Money> costs[] = {
      {StaffType::Maintenance, Money{2} * db.players.upkeepLeft[kCareerPlayer]},
      {StaffType::Lad, Money{350} * db.players.horsesWithoutLad[kCareerPlayer]},
      {StaffType::Secretary, Money{195} * db.players.paperworkLeft[kCareerPlayer]}};
  const bool hasManager = FindStaffMember(db, StaffType::Manager) != 0;
  Money sum = 0;
  for (const auto& [type, cost] : costs) {
    sum += cost;
    if (hasManager && cost > 0) ReportOutsideHelp(server, type);
  }
  return sum;
}

// Writes each line of the week's running costs, and returns their sum.
Money BookExpenses(GameServer& server, int player, Money visitFees, bool beforeTheWeek) {
  GameJoins& db = server.Joins();
  const PlayerTable& players = db.players;
  Money total = WeeklyLoanPayment(db, player);
  const auto book = [&](const Field<int>& line, Money amount) {
    line.Set(player, SaturateToInt(amount));
    total += amount;
  };

  // What the staff leave undone depends on the upkeep.
  book(players.upkeepCosts, WeeklyUpkeep(server));
  server.UpdateStaffOccupationAndMorale(MoraleEvent::None);

  const Keys horses = db.FilterHorses({.stable = players.stable[player]});
  Money care = visitFees;
  Money training = 0;
  for (const int horse : horses) {
    care += MedicalBill(db, horse, beforeTheWeek);
    training += WeeklyTrainingCosts(server, horse, beforeTheWeek).least;
  }
  const bool foalsAreBorn = beforeTheWeek && player == kCareerPlayer;
  book(players.feedCosts, WeeklyFeedCost(server, horses.size() + (foalsAreBorn ? FoalsDue(db) : 0)));
  book(players.careCosts, care);
  book(players.trainingCosts, training);

  const Keys members = db.FilterStaffByPlayer(player);
  book(players.salaries, WeeklySalaries(db, members));
  Money maintenance = 0;
  for (const int member : Where(members, db.staff.type, StaffType::Maintenance)) maintenance += db.staff.salary[member];
  players.maintenanceSalaries.Set(player, SaturateToInt(maintenance));
  book(players.outsideHelpCosts, WeeklyOutsideHelp(server));
  return total;
}

}  // namespace

void GameServer::MoveMoney(int amount, const Field<int>* budgetLine, int player) {
  db_.players.treasury.Add(player, amount);
  if (budgetLine) budgetLine->Add(player, SaturateToInt(std::abs(Money{amount})));
}

void GameServer::ClearBudget() {
  const PlayerTable& players = db_.players;
  for (const Field<int>* line : {&players.loanIncome, &players.saleIncome, &players.prizeIncome, &players.betIncome,
                                 &players.raceCosts, &players.purchases}) {
    line->Set(kCareerPlayer, 0);
  }
}

void GameServer::UpdateBudget(int player) { DrawUpBudget(player, FeesOfVisitsDue(db_, player, true), true); }

int GameServer::TrainingCostsAtMost(int player) {
  if (!db_.players.Has(player)) return 0;
  Money most = 0;
  for (const int horse : db_.FilterHorses({.stable = db_.players.stable[player]})) {
    most += WeeklyTrainingCosts(*this, horse, true).most;
  }
  return SaturateToInt(most);
}

void GameServer::DrawUpBudget(int player, int64_t visitFees, bool beforeTheWeek) {
  const PlayerTable& players = db_.players;
  if (!players.Has(player)) return;
  const Money expenses = BookExpenses(*this, player, visitFees, beforeTheWeek);
  const Money boarding = WeeklyBoardingIncome(db_, players.stable[player], beforeTheWeek);
  const Money treasury = players.treasury[player];
  players.boardingIncome.Set(player, SaturateToInt(boarding));
  players.weekResult.Set(player, SaturateToInt(boarding - expenses));
  players.forecast.Set(player, SaturateToInt(treasury + boarding - expenses));

  // The totals also count the money that has already moved this week.
  players.expenses.Set(player, SaturateToInt(expenses + players.raceCosts[player] + players.purchases[player]));
  Money income = 0;
  for (const Field<int>* line :
       {&players.boardingIncome, &players.loanIncome, &players.saleIncome, &players.prizeIncome, &players.betIncome}) {
    income += (*line)[kCareerPlayer];
  }
  players.income.Set(player, SaturateToInt(income));

  AnalyseFinances(*this, environment_, player);
  if (treasury > 10'000'000) UnlockMultiplayerReward(Objective::Fortune);
  if (treasury > 20'000'000) UnlockMultiplayerReward(Objective::GreatFortune);
}

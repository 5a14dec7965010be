/*
 * Values what a player owns, judges the treasury against the week's result and chooses the advice
 * on building. AnalyseFinances has to value the assets first, because the overdraft allowed is
 * stored in the player's row and read back from there when the treasury is judged. The treasury
 * and the week's result must already be in that row, where the findings are written too.
 */
#include "game/financial_analysis.h"

#include "game/common_rules.h"
#include "game/game_server.h"
#include "script/natives/environment_lib.h"

namespace {

FinancialState StateOf(int64_t treasury, int64_t weekResult) {
  if (treasury + weekResult < 0) return FinancialState::Overdrawn;
  // Sound means that the treasury would bear this week's loss for a year: with 1000, a loss of 19
  // needs 988 and is sound, while a loss of 20 needs 1040 and is shrinking.
  return treasury < kWeeksPerYear * -weekResult ? FinancialState::Shrinking : FinancialState::Sound;
}

LocalText JudgeReserve(int64_t treasury, int64_t weekResult) {
  // Thirteen weeks of loss. At 100 a week this is 1300, so a treasury above 5200 is ample, one
  // above 2600 fair and the rest thin. A profit makes the limits negative, so a treasury in credit
  // is then ample.
  const int64_t quarterLoss = -13 * weekResult;
  if (treasury > 4 * quarterLoss) return LocalText::AmpleReserve;
  return treasury > 2 * quarterLoss ? LocalText::FairReserve : LocalText::ThinReserve;
}

// The bank allows an overdraft of three tenths of what the player owns.
void ValueAssets(GameJoins& db, int player) {
  const PlayerTable& players = db.players;
  int64_t horses = 0;
  for (const int horse : db.FilterHorses({.stable = players.stable[player]})) horses += db.horses.value[horse];
  int64_t buildings = 0;
  for (const int plot : BuiltPlots(db)) buildings += db.buildings.price[db.plots.building[plot]];
  players.horsesValue.Set(player, SaturateToInt(horses));
  players.buildingsValue.Set(player, SaturateToInt(buildings));
  // Uses the 64-bit sums, not the saturated values stored above.
  players.allowedOverdraft.Set(player, ToInt(0.3 * (horses + buildings)));
}

void JudgeTreasury(const PlayerTable& players, int player) {
  constexpr int kWeeksWithoutLoss = 100;
  const int64_t treasury = players.treasury[player];
  const int64_t result = players.weekResult[player];
  const bool hasLoan = players.loan[player] != 0;
  players.financialState.Set(player, StateOf(treasury, result));
  players.loanAnalysis.Set(player, hasLoan ? FormattedText::LoanRunning : FormattedText::NoLoan);
  players.treasuryAnalysis.Set(player, treasury > 0 ? FormattedText::TreasuryLasts : FormattedText::TreasuryOverdrawn);
  players.overdraftWarning.Set(player, treasury > 0 ? LocalText::None : LocalText::OverdraftWarning);

  if (treasury > 0) {
    // Whole weeks only: 1000 at a loss of 300 a week gives 3. Testing for a loss first also avoids
    // dividing by 0.
    players.weeksOfReserve.Set(player, result < 0 ? SaturateToInt(-(treasury / result)) : kWeeksWithoutLoss);
    players.analysis.Set(player, JudgeReserve(treasury, result));
  } else if (players.allowedOverdraft[player] < -treasury) {
    // The column takes the code of a text here, not a number of weeks. A debt exactly equal to the
    // allowed overdraft does not come this way.
    players.weeksOfReserve.Set(player, CodeOf(FormattedText::OverdraftExceeded));
    players.analysis.Set(player, LocalText::NoReserveLeft);
  } else {
    players.weeksOfReserve.Set(player, 0);
    players.analysis.Set(player, hasLoan ? LocalText::OverdrawnWithLoan : LocalText::OverdrawnWithoutLoan);
  }
}

std::string SuggestBuilding(GameServer& server, EnvironmentLib& environment) {
  constexpr size_t kLongestAdvice = 1023;
  const GameJoins& db = server.Joins();
  const int plot = server.PickBuildableBuilding();
  if (plot == 0) return {};
  // The plot's name must be set before the advice is expanded. The building's description is added
  // afterwards, so it is neither expanded nor counted in the length limit.
  environment.SetVariable("DATASTRING1", db.Text(db.plots.name[plot]));
  return environment.ExpandVariables(db.Text(FormattedText::BuildingAdvice), kLongestAdvice) + ' ' +
         db.Text(db.buildings.description[db.plots.firstLevel[plot]]);
}

}  // namespace

void AnalyseFinances(GameServer& server, EnvironmentLib& environment, int player) {
  GameJoins& db = server.Joins();
  ValueAssets(db, player);
  JudgeTreasury(db.players, player);

  const bool turnsBoardersAway = server.FindBuildingOfType(BuildingType::Lodge) &&
                                 server.FindBuildingOfType(BuildingType::BoardingYard) &&
                                 server.GetFreeBoxPlaces() == 0;
  db.players.boxAdvice.Set(player, turnsBoardersAway ? LocalText::BuildMoreBoxes : LocalText::None);
  // A building is drawn only when boxes are not the advice, so the buildable flags are refreshed
  // only then.
  db.players.buildingAdvice.Set(
      player, turnsBoardersAway ? db.Text(LocalText::BuildMoreBoxes) : SuggestBuilding(server, environment));
}

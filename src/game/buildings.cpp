/*
 * Answers questions about the estate's plots: where something can be built, what usable buildings
 * add up to and how many horse places are left. A plot holds the key of its building, or 0 for
 * none, so queries narrow the plots first and then read the building's own columns through that
 * key. PickBuildableBuilding also writes, as it refreshes the buildable column that it draws from.
 */
#include "game/chance.h"
#include "game/common_rules.h"
#include "game/game_server.h"

namespace {

Keys PlotsBuiltWith(const GameJoins& db, BuildingType type) {
  Keys plots = BuiltPlots(db);
  std::erase_if(plots, [&](int plot) { return db.buildings.type[db.plots.building[plot]] != type; });
  return plots;
}

float SumOverUsable(GameServer& server, const Keys& plots, const Field<float>& bonus) {
  float sum = 0;
  for (const int plot : plots) {
    if (server.IsBuildingUsable(plot)) sum += bonus[server.Joins().plots.building[plot]];
  }
  return sum;
}

// No builder offers the gallops.
bool IsOnOffer(const PlotTable& plots, int plot) {
  // A required plot counts only once its building stands; one still under construction does not
  // open the next.
  const int required = plots.requiredPlot[plot];
  return plots.building[plot] == 0 && plots.underConstruction[plot] == 0 && plots.type[plot] != BuildingType::Gallops &&
         (required == 0 || plots.building[required] != 0);
}

}  // namespace

int GameServer::PickBuildableBuilding() {
  const PlotTable& plots = db_.plots;
  // Every flag is rewritten before the draw, so a plot taken since the last call cannot be picked.
  for (const int plot : plots.All()) plots.buildable.Set(plot, IsOnOffer(plots, plot));
  return PickFrom(Where(plots.All(), plots.buildable, true));
}

float GameServer::SumTrainingBonus(BuildingType type) {
  return SumOverUsable(*this, PlotsBuiltWith(db_, type), db_.buildings.trainingBonus);
}

float GameServer::SumUpkeepBonus() { return SumOverUsable(*this, BuiltPlots(db_), db_.buildings.upkeepBonus); }

std::optional<int> GameServer::FindBuildingOfType(BuildingType type) {
  const Keys plots = PlotsBuiltWith(db_, type);
  return plots.empty() ? std::nullopt : std::optional(plots.front());
}

bool GameServer::IsBuildingUnderConstruction(BuildingType type, int level) {
  const Keys plots = db_.plots.All();
  return std::any_of(plots.begin(), plots.end(), [&](int plot) {
    const int building = db_.plots.underConstruction[plot];
    return db_.buildings.type[building] == type && (level == 0 || db_.buildings.level[building] == level);
  });
}

bool GameServer::IsBuildingUsable(int plot) {
  return !(db_.plots.weatherSensitive[plot] && (db_.info.frost.Get() || db_.info.rain.Get()));
}

int GameServer::GetFreeBoxPlaces() {
  const auto places = kPlacesPerBoxBuilding * std::ssize(PlotsBuiltWith(db_, BuildingType::Boxes));
  // Signed sizes let the difference go below zero: 3 box buildings give 6 places, and 8 horses
  // leave -2, which becomes 0.
  return std::max<int>(0, places - std::ssize(db_.FilterHorses(kOwnAndBoardedHorses)));
}

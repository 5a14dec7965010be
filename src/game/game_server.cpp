/*
 * Sets up the server over the joined game tables and offers small operations on players, the
 * current race, messages and rewards. The race index is stored in the game info and the race's
 * calendar key is looked up through it, so setting the index changes both.
 */
#include "game/game_server.h"

#include "script/message.h"

namespace {

// Informations, ads and news share the type and text columns. The row is returned so that callers
// can add a name or a horse.
template <typename MessageTable, typename Type>
int AddMessage(const MessageTable& table, Type type, FormattedText text) {
  const int row = table.Add();
  table.type.Set(row, type);
  table.text.Set(row, text);
  return row;
}

}  // namespace

// Members are initialised in the order the class declares them: the block must precede the joins
// created in it, and those the reference to them.
GameServer::GameServer(DatabaseManager& databases, EnvironmentLib& environment, RootMessenger sendToRoot)
    : joins_(block_.Create<GameJoins>(databases)),
      db_(*joins_),
      databases_(databases),
      environment_(environment),
      sendToRoot_(std::move(sendToRoot)) {}

GameServer::~GameServer() = default;

int GameServer::GetPlayerCount() { return db_.players.Count(); }

int GameServer::GetCurrentRaceIndex() { return db_.info.meetingRace.Get(); }

void GameServer::SetCurrentRaceIndex(int meetingRace) { db_.info.meetingRace.Set(meetingRace); }

int GameServer::GetCurrentRaceId() { return db_.meetingRaces.race[GetCurrentRaceIndex()]; }

int GameServer::AddInformation(InformationType type, FormattedText text) {
  return AddMessage(db_.informations, type, text);
}

int GameServer::AddAd(AdType type, FormattedText text) { return AddMessage(db_.ads, type, text); }

int GameServer::AddNews(NewsType type, FormattedText text) { return AddMessage(db_.news, type, text); }

// The handler of the message marks the objective as reached; until it does, the reward is offered again.
void GameServer::UnlockMultiplayerReward(Objective objective) {
  const int key = CodeOf(objective);
  const Difficulty difficulty = db_.info.difficulty.Get();
  // Only Normal and Hard offer rewards, so the choice of name below needs to tell just these two
  // apart: a horse for Hard, a jockey for Normal.
  if (db_.objectives.reached[key] || (difficulty != Difficulty::Normal && difficulty != Difficulty::Hard)) return;

  SendToRoot(VM_CMessage("UnlockMulti", key));
  const int information = AddInformation(InformationType::Results, FormattedText::ObjectiveReached);
  db_.informations.name.Set(information, difficulty == Difficulty::Hard
                                             ? db_.horses.name[db_.objectives.rewardHorse[key]]
                                             : db_.jockeys.name[db_.objectives.rewardJockey[key]]);
}

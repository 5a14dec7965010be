/*
 * Ties connections to the race. On the host, a login is resolved to a player number, and
 * connecting or leaving then changes who controls that player's horse in the server world. On a
 * joining machine, incoming data goes straight to the state of the client world, and is dropped
 * while there is none.
 */
#include "race/replication/race_actors.h"

#include "core/log.h"
#include "race/replication/race_client.h"
#include "race/replication/world_server.h"
#include "race/simulation/race_game.h"
#include "schema/game_joins.h"

namespace {

RaceHorse* HorseOfPlayer(RaceGame& game, int player) {
  // Gives null without a server world and for player 0, which stands for no player, so callers
  // have to check the result.
  const WorldServer* world = game.GetServerWorld();
  return world && player != 0 ? world->FindHorse(world->FindHorseOfPlayer(player)) : nullptr;
}

}  // namespace

std::optional<int> RaceServerActor::IdentifyUser(const std::string& name, const std::string& address,
                                                 uint16_t /*port*/) {
  const PlayerTable& players = game_.Joins().players;
  const Keys matches = Where(players.All(), players.login, name);
  // This return also guards the calls to front() below. If several players share a login, the
  // first match counts.
  if (matches.empty()) return std::nullopt;
  // A login is no secret, and whoever gives it is sent that player's states from then on.
  const std::string expected = players.address[matches.front()];
  return expected.empty() || expected == address ? std::optional(matches.front()) : std::nullopt;
}

bool RaceServerActor::IsPlayer(int player) const { return game_.Joins().players.Has(player); }

void RaceServerActor::OnClientConnected(int player) {
  RaceHorse* horse = HorseOfPlayer(game_, player);
  if (!horse) return LogPrintf("Player %i spectator.", player);
  horse->SetController(player);
  LogPrintf("Player %i take control of horse %i.", player, horse->entry.index);
}

void RaceServerActor::OnClientDeleted(int player) {
  RaceHorse* horse = HorseOfPlayer(game_, player);
  if (!horse) return;
  horse->SetController(0);
  LogPrintf("Player %i lose control of horse %i.\n", player, horse->entry.index);
  // The entry is cleared as well as the horse, so the table no longer names the player who left.
  game_.Joins().entries.player.Set(horse->entry.key, 0);
}

void RaceClientActor::OnActorData(uint32_t /*firstWord*/, ByteView data) {
  if (RaceClient* client = game_.GetClientRaceWorld()) client->NetState().Receive(data);
}

#pragma once

#include "actors/actor_client.h"
#include "actors/actor_server.h"

class RaceGame;

// The host's end: knows players by their login and, where Joueurs has one, their address. Gives each the horse that is
// entered for them.
class RaceServerActor final : public ActorServer {
 public:
  RaceServerActor(RaceGame& game, Net_CSystem& network, const ActorSettings& settings = {})
      : ActorServer(network, settings), game_(game) {}

  void OnClientConnected(int player) override;
  // The computer takes over the horse.
  void OnClientDeleted(int player) override;

 private:
  std::optional<int> IdentifyUser(const std::string& name, const std::string& address, uint16_t port) override;
  bool IsPlayer(int player) const override;

  RaceGame& game_;
};

// A joining machine's end: hands every state to the world that shows the race, when there is one.
class RaceClientActor final : public ActorClient {
 public:
  RaceClientActor(RaceGame& game, Net_CSystem& network, const ActorSettings& settings = {})
      : ActorClient(network, settings), game_(game) {}

 private:
  void OnActorData(uint32_t firstWord, ByteView data) override;

  RaceGame& game_;
};

#pragma once

#include <set>
#include <string>
#include <vector>

#include "actors/actor_endpoint.h"
#include "core/memory_block.h"
#include "net/socket_list.h"

class NetActorState;
class Net_CUDPClient;

// The host's end. It listens from the moment it is made; GetPort is 0 when the port could not be had.
class ActorServer : public ActorUDPEndpoint {
 public:
  explicit ActorServer(Net_CSystem& network, const ActorSettings& settings = {});
  ~ActorServer() override;

  bool OnDatagram(const std::string& address, uint16_t port, ByteView data) override;
  void Tick(float /*elapsed*/) override {}

  // To one client, the clients in turn.
  void SendActorState(NetActorState& state, float stamp);
  void RemoveClient(int id);

  // How many of the players have connected. One who has left counts for as long as they are a player, so that a race
  // neither stops for them nor takes them for someone who is still awaited.
  int GetConnectCount() const;

  // Runs again each time the client repeats its name. Nothing can be sent to that client yet.
  virtual void OnClientConnected(int /*id*/) {}
  virtual void OnClientDeleted(int /*id*/) {}

 protected:
  // The player's id, or none to refuse. By default everyone is welcome, and each address and port is a player.
  virtual std::optional<int> IdentifyUser(const std::string& name, const std::string& address, uint16_t port);
  virtual bool IsPlayer(int /*id*/) const { return true; }

 private:
  Net_CUDPClient& FindOrAddPeer(int id, const std::string& name);

  Mem_CBlock block_{"NetActor Server block", 0x100000};
  std::set<int> connectedIds_;
  int lastId_ = 0;
  Net_CList peers_;
  std::vector<BlockPtr<Net_CUDPClient>> ownedPeers_;
  int nextPeer_ = 0;
};

/*
 * Takes in clients by the names they send and passes actor states on to them. A datagram with a
 * valid name gets its sender an id, a peer and the handshake reply. The peers send through this
 * server's socket; ownedPeers_ owns them, while peers_ finds them by id and gives the order in
 * which SendActorState serves them.
 */
#include "actors/actor_server.h"

#include <algorithm>

#include "actors/net_actor_state.h"
#include "core/log.h"
#include "net/net_system.h"
#include "net/udp_client.h"

ActorServer::ActorServer(Net_CSystem& network, const ActorSettings& settings) : ActorUDPEndpoint(network, settings) {
  Bind(settings_.serverPort);
}

ActorServer::~ActorServer() = default;

bool ActorServer::OnDatagram(const std::string& address, uint16_t port, ByteView data) {
  LogPrintf("[ActorServer] Received data from client %s:%i...\n", address.c_str(), port);
  const std::string name(TextBeforeZero(data));
  // The name ends at the first zero, so the last byte is checked separately: a datagram cut off
  // before its zero is refused, and so is an empty one.
  const bool terminated = !data.empty() && data.back() == 0;
  const std::optional<int> id = terminated ? IdentifyUser(name, address, port) : std::nullopt;
  if (!id) {
    LogPrintf("\tuser %s not identified...\n", name.c_str());
    return false;
  }
  LogPrintf("\tuser %s : udp connect...\n", name.c_str());
  connectedIds_.insert(*id);

  Net_CUDPClient& peer = FindOrAddPeer(*id, name);
  // Sending stays off until the reply is due. A client that is still waiting would take anything
  // that came before it for a wrong reply.
  peer.DisableSend();
  peer.ShareSocket(*this);
  peer.SetDestination(address, port);
  // OnClientConnected may remove this very client, which destroys the peer; the weak reference
  // shows whether it may still be used.
  const WeakRef<Net_CUDPClient> stillThere(&peer);
  OnClientConnected(*id);
  if (!stillThere) return false;
  peer.EnableSend();
  peer.SendRaw(HandshakeReply());
  return true;
}

Net_CUDPClient& ActorServer::FindOrAddPeer(int id, const std::string& name) {
  if (Net_CSocket* known = peers_.FindById(id)) {
    LogPrintf("\tclient %s already in race with id %i\n", name.c_str(), id);
    // The cast holds because only this method adds to peers_, and what it adds is a
    // Net_CUDPClient.
    return static_cast<Net_CUDPClient&>(*known);
  }
  Net_CUDPClient& peer = *ownedPeers_.emplace_back(block_.Create<Net_CUDPClient>(system_));
  peer.SetId(id);
  peers_.AddSocket(peer);
  return peer;
}

std::optional<int> ActorServer::IdentifyUser(const std::string& /*name*/, const std::string& address, uint16_t port) {
  const platform::Endpoint sender{platform::ParseAddress(address).value_or(platform::kAnyAddress), port};
  // A client that repeats its name is known by its address and port and keeps its id. New ones get
  // 1, 2, 3 and so on, and the id of a removed client is not given out again.
  for (const auto& peer : ownedPeers_) {
    if (peer->Destination() == sender) return peer->GetId();
  }
  return ++lastId_;
}

int ActorServer::GetConnectCount() const {
  // The ids are a set, so a repeated handshake counts once. IsPlayer is asked at each call, so the
  // count follows the players of the moment.
  return static_cast<int>(std::ranges::count_if(connectedIds_, [this](int id) { return IsPlayer(id); }));
}

void ActorServer::SendActorState(NetActorState& state, float stamp) {
  if (peers_.Count() == 0) return;
  state.SetNetwork(&system_);
  state.Send(stamp);
  // Clients may have been removed since the last call, so the index is checked before use. Three
  // peers are served 0, 1, 2, 0.
  if (nextPeer_ >= peers_.Count()) nextPeer_ = 0;
  peers_.Get(nextPeer_++)->SendRaw(system_.FrameOut());
}

void ActorServer::RemoveClient(int id) {
  if (!peers_.FindById(id)) {
    LogPrintf("[ActorServer] udp client [%i] not deleted  ...\n", id);
    return;
  }
  // The subclass is told while the peer still exists.
  OnClientDeleted(id);
  std::erase_if(ownedPeers_, [id](const auto& peer) { return peer->GetId() == id; });
  LogPrintf("[ActorServer] udp Client [%i] deleted...\n", id);
}

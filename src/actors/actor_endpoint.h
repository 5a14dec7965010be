#pragma once

#include "actors/actor_settings.h"
#include "net/udp_server.h"

// One end of the actor protocol: a client repeats its name until the host replies, and is sent states from then on.
class ActorUDPEndpoint : public Net_CUDPServer {
 public:
  virtual void Tick(float elapsed) = 0;

 protected:
  ActorUDPEndpoint(Net_CSystem& network, const ActorSettings& settings)
      : Net_CUDPServer(network, nullptr, nullptr), settings_(settings) {}

  ByteView HandshakeReply() const { return AsBytes(settings_.handshakeReply.data(), settings_.handshakeReply.size()); }

  const ActorSettings settings_;
};

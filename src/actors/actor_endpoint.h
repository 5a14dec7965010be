#pragma once

#include <array>

#include "net/udp_server.h"

// What a host and its clients must agree on.
struct ActorSettings {
  uint16_t serverPort = 3033;
  uint16_t clientPort = 3034;
  std::array<char, 4> handshakeReply = {'G', 'O', '!', '\0'};
};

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

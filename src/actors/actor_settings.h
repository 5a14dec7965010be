#pragma once

#include <array>
#include <cstdint>

// What a host and its clients must agree on.
struct ActorSettings {
  uint16_t serverPort = 3033;
  uint16_t clientPort = 3034;
  std::array<char, 4> handshakeReply = {'G', 'O', '!', '\0'};
};

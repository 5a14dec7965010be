/*
 * Feeds one arbitrary datagram to a server and then to a client, and aborts if the client ends up
 * unconnected or with a time reference that is not finite.
 */
#include <cmath>
#include <cstdlib>

#include "actors/actor_server.h"
#include "core/log.h"
#include "fuzz/driver.h"
#include "tests/actors/counter_actors.h"
#include "tests/net/frame_builders.h"
#include "tests/support/network_fixture.h"

std::vector<Bytes> FuzzSeeds() {
  const Bytes packet = StatePacket({.stamp = 1});
  return {packet, CompressedFrame(packet), {'A', 'n', 'n', 0}};
}

// The two ends are real and on loopback, but are handed their datagrams directly.
void FuzzOne(ByteView input) {
  SetLogLevel(0);
  const std::string loopback = "127.0.0.1";
  const ActorSettings settings{.serverPort = FreeUdpPort(), .clientPort = FreeUdpPort()};
  Net_CSystem system;
  ActorServer server(system, settings);
  server.OnDatagram(loopback, settings.clientPort, input);

  CounterClient client(system, settings);
  client.Connect(loopback, "Ann");
  // The input comes both before and after the handshake reply: the first must not keep the client
  // from connecting, and the second must not disconnect it or spoil its timing.
  for (const ByteView datagram : {input, AsBytes(settings.handshakeReply.data(), 4), input}) {
    client.OnDatagram(loopback, settings.serverPort, datagram);
  }
  if (!client.IsConnected() || !std::isfinite(client.state.Timing().refB)) std::abort();
}

/*
 * Sends the player's name to the host until the handshake reply arrives, and from then on hands
 * the host's datagrams to the subclass. Connect sends the first name and Tick repeats it. The
 * first right reply sets connected_, which both stops the repeats and switches OnDatagram from
 * handshake to actor data.
 */
#include "actors/actor_client.h"

#include <algorithm>

#include "core/log.h"
#include "net/frames.h"
#include "net/net_system.h"

namespace {

constexpr size_t kMaxNameLength = 255;

}  // namespace

ActorClient::ActorClient(Net_CSystem& network, const ActorSettings& settings)
    : ActorUDPEndpoint(network, settings), peer_(network) {}

bool ActorClient::Connect(const std::string& serverAddress, std::string_view name) {
  // Without its own port the client carries on from one that the system picks: the host replies to any.
  Bind(settings_.clientPort);
  tries_ = 0;
  name_ = name.substr(0, kMaxNameLength);
  Start();
  connected_ = false;
  // The name leaves through this object's own socket, so that the host's answer comes back to
  // OnDatagram here.
  peer_.ShareSocket(*this);
  if (!peer_.SetDestination(serverAddress, settings_.serverPort)) return false;
  SendName();
  return true;
}

// The extra byte is the terminating zero, without which ActorServer refuses the name.
void ActorClient::SendName() { peer_.SendRaw(AsBytes(name_.c_str(), name_.size() + 1)); }

void ActorClient::Tick(float elapsed) {
  if (connected_) return;
  resendTimer_ += elapsed;
  if (resendTimer_ < resendInterval_) return;
  // Starts again from 0 instead of keeping the excess, so that one long frame sends the name once
  // and not several times.
  resendTimer_ = 0.0f;
  LogPrintf("[ActorClient] Send pass %s to gameserver.\n", name_.c_str());
  SendName();
  ++tries_;
}

bool ActorClient::OnDatagram(const std::string& address, uint16_t port, ByteView data) {
  const platform::Endpoint& host = peer_.Destination();
  if (!started_ || port != host.port || platform::ParseAddress(address) != host.address) return false;
  return connected_ ? TakeActorData(data) : TakeHandshakeReply(data);
}

bool ActorClient::TakeHandshakeReply(ByteView data) {
  // Only the start has to match, the reply's own zero included, so a longer datagram that begins
  // with it passes too.
  if (!AsText(data).starts_with(AsText(HandshakeReply()))) {
    LogPrintf("[ActorClient] Received wrong handshake reply (%s)\n", std::string(TextBeforeZero(data)).c_str());
    return false;
  }
  tries_ = 0;
  connected_ = true;
  LogPrintf("[ActorClient] Successfull handshake. \n");
  return true;
}

bool ActorClient::TakeActorData(ByteView data) {
  // The host answers each repeat of the name, so more replies may come in after the first; they
  // are not actor data.
  if (std::ranges::equal(data, HandshakeReply())) return false;
  if (data.size() > kCompressedHeaderSize && ByteReader(data).Read<uint16_t>() == kCompressedMarker) {
    if (!system_.InflateFrame(data)) {
      LogPrintf("[ActorClient] UDP incomplete compressed packet:%zu \n", data.size());
      return false;
    }
    data = system_.FrameOut();
  }
  ByteReader reader(data);
  const auto firstWord = reader.Read<uint32_t>();
  if (reader.Failed()) return false;
  // The first word has only been read ahead: data still begins with it. A datagram of fewer than 4
  // bytes has been dropped above.
  OnActorData(firstWord, data);
  return true;
}

/*
 * Sends datagrams to a stored destination, through a socket of its own or one borrowed from a
 * Net_CUDPServer. SetDestination makes the socket ready and then resolves the address; SendRaw
 * checks state and size before it sends and counts. sharedSocket_ records whether the platform
 * socket is borrowed, which Close and PrepareFor must respect.
 */
#include "net/udp_client.h"

#include "core/log.h"
#include "core/numbers.h"
#include "core/stopwatch.h"
#include "net/frames.h"
#include "net/udp_server.h"

Net_CUDPClient::Net_CUDPClient(Net_CSystem& system)
    : Net_CSocket(system, SocketType::UdpClient), createdAt_(GetSeconds()) {}

Net_CUDPClient::~Net_CUDPClient() {
  Close(kNoError);
  const int seconds = ToInt(GetSeconds() - createdAt_);
  const uint32_t messages = statistics_.messagesSent.total;
  const uint32_t bytes = statistics_.bytesSent.total;
  // Keeps the divisions below from dividing by zero when the client was short-lived or sent
  // nothing.
  if (seconds <= 0 || messages == 0) return;
  LogPrintf("UDPClient stats send: %u messages/second %u bytes/second %u bytes/message.\n", messages / seconds,
            bytes / seconds, bytes / messages);
}

bool Net_CUDPClient::SetDestination(const std::string& address, uint16_t port) {
  LogPrintf("Net_CUDPClient: setting destination! %s:%d\n", address.c_str(), port);
  const std::optional<platform::IpAddress> resolved = PrepareFor(address);
  if (!resolved) {
    Close(kNoError);
    return false;
  }
  destination_ = {*resolved, port};
  return true;
}

std::optional<platform::IpAddress> Net_CUDPClient::PrepareFor(const std::string& address) {
  const bool broadcast = address == "*";
  // A shared socket is kept, so that sending still uses the server's port. Broadcast is then
  // switched on for the server's socket too.
  if (!sharedSocket_) socket_ = platform::Socket::OpenDatagram();
  if (!socket_ || (broadcast && !socket_->AllowBroadcast())) {
    LogError("Socket creation failed");
    return std::nullopt;
  }
  return broadcast ? platform::kBroadcastAddress : Resolve(address);
}

void Net_CUDPClient::ShareSocket(const Net_CUDPServer& server) {
  Close(kNoError);
  socket_ = server.PlatformSocket();
  sharedSocket_ = socket_ != nullptr;
  // Set after Close, which resets source_ to any address.
  source_ = server.ArrivalAddress();
}

size_t Net_CUDPClient::SendRaw(ByteView bytes) {
  // When a server closes a socket it shares, this test sees it too, as both hold the same object.
  if (!sendEnabled_ || !HasOpenSocket()) return 0;
  if (bytes.size() > kMaxDatagramLength) {
    LogPrintf("UDP: Trying to send a %zu bytes packet - max=%zu.\n", bytes.size(), kMaxDatagramLength);
    return 0;
  }
  if (!socket_->SendTo(bytes, destination_, source_) && !platform::SocketWouldBlock()) {
    LogPrintf("Net_CUDPClient: sendto error! (%d)\n", platform::LastSocketError());
    ++statistics_.errors;
    return 0;
  }
  statistics_.messagesSent.Add(1);
  statistics_.bytesSent.Add(bytes.size());
  return bytes.size();
}

void Net_CUDPClient::Close(int /*error*/) {
  // Letting go first leaves CloseSocket nothing to close; otherwise the server's own socket would
  // be shut.
  if (sharedSocket_) socket_.reset();
  sharedSocket_ = false;
  source_ = platform::kAnyAddress;
  CloseSocket();
}

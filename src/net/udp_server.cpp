/*
 * Turns arriving datagrams into messages for the recipient. A read notification starts Receive,
 * which drains the socket within a budget and passes what it reads to OnDatagram; that parses into
 * the system's shared message, names the sender to the natives, and delivers through PostMessage.
 * A handler may destroy the server in the middle of this, so after a delivery the code relies on a
 * weak reference or a local copy before it touches members again.
 */
#include "net/udp_server.h"

#include "core/log.h"
#include "net/frames.h"
#include "net/message_encoding.h"
#include "net/net_natives.h"
#include "net/net_system.h"
#include "platform/socket_notifier.h"

namespace {

constexpr uint16_t kFirstFreePort = 1024;
constexpr uint16_t kLastFreePort = 65534;
// Even an empty datagram takes this much of the room that the system keeps for a socket.
constexpr size_t kDatagramOverhead = 256;

}  // namespace

Net_CUDPServer::Net_CUDPServer(Net_CSystem& system, Net_CNatives* natives, MessageReceiver* component)
    : Net_CSocket(system, SocketType::UdpServer), recipient_{natives, component}, receiveBuffer_(kMaxDatagramLength) {}

// Clients that share this socket find it closed afterwards and send nothing.
Net_CUDPServer::~Net_CUDPServer() {
  if (socket_ && !socket_->Close()) LogPrintf("Close socket failed (error:%i)\n", platform::LastSocketError());
  LogStatistics("UDPServer");
}

bool Net_CUDPServer::Bind(uint16_t port) {
  CloseSocket();
  port_ = 0;
  if (OpenAndBind(port)) return true;
  ++statistics_.errors;
  return false;
}

bool Net_CUDPServer::OpenAndBind(uint16_t port) {
  socket_ = platform::Socket::OpenDatagram();
  if (!socket_) {
    LogPrintf("Could not create udp server socket\n");
    return false;
  }
  if (!system_.Watch(socket_)) {
    LogPrintf("Could not configure udp server socke (error:%i)t\n", platform::LastSocketError());
    return false;
  }
  const int last = port != 0 ? port : kLastFreePort;
  // A given port is tried once; port 0 tries 1024, 1025 and so on up to 65534. The counter is an
  // int because for port 65535 a uint16_t would wrap to 0 and never pass last.
  for (int candidate = port != 0 ? port : kFirstFreePort; candidate <= last; ++candidate) {
    if (!socket_->Bind(candidate)) continue;
    port_ = candidate;
    return true;
  }
  if (port != 0) {
    LogPrintf("Could not bind udp server socket with port %i\n", port);
  } else {
    LogPrintf("Could not find free port to bind udp server socket");
  }
  return false;
}

void Net_CUDPServer::OnSocketEvent(const platform::SocketNotification& notification) {
  if (notification.event == platform::SocketEvent::Read) Receive();
}

// Reads no more than could have been waiting at the start, so that a flood cannot hold up the frame.
void Net_CUDPServer::Receive() {
  const std::optional<size_t> budget = socket_->WaitingCapacity();
  if (!budget) {
    LogPrintf("Error while receiving udp datagram (error:%i)\n", platform::LastSocketError());
    return;
  }
  const WeakRef<Net_CUDPServer> self(this);
  // Each turn costs 256 plus the datagram's size, and a failed read costs 256 as well, so the loop
  // ends even under repeated errors. With a budget of 1000 and datagrams of 100 bytes, spent goes
  // 356, 712, 1068: three are read.
  for (size_t spent = 0; spent < *budget && socket_; spent += kDatagramOverhead) {
    const std::optional<platform::Datagram> datagram = socket_->ReceiveFrom(receiveBuffer_);
    if (!datagram) {
      if (platform::SocketWouldBlock()) return;
      LogPrintf("UDP ERROR (%i)\n", platform::LastSocketError());
      continue;
    }
    if (datagram->size == 0) continue;
    spent += datagram->size;
    statistics_.messagesReceived.Add(1);
    statistics_.bytesReceived.Add(datagram->size);
    arrivalAddress_ = datagram->arrivedAt;
    OnDatagram(platform::AddressText(datagram->sender.address), datagram->sender.port,
               ByteView(receiveBuffer_).first(datagram->size));
    // No member may be read before this test, not even socket_ in the loop condition.
    if (!self) return;
    // Puts back any address, so that a ShareSocket outside a delivery does not pick up an old one.
    arrivalAddress_ = platform::kAnyAddress;
  }
}

bool Net_CUDPServer::OnDatagram(const std::string& address, uint16_t port, ByteView data) {
  VM_CMessage& message = system_.SharedMessage();
  if (data.size() <= sizeof(uint16_t) || data.size() >= kMaxMessageLength ||
      !ParseMessage(message, data, MessageOrigin::OtherProcess)) {
    return false;
  }
  // Copied to a local because PostMessage may destroy this server, and the sender must still be
  // cleared afterwards.
  Net_CNatives* natives = recipient_.natives;
  if (natives) natives->SetCurrentSender(address, port);
  PostMessage(message);
  if (natives) natives->SetCurrentSender("", 0);
  return true;
}

void Net_CUDPServer::PostMessage(const VM_CMessage& message) { recipient_.DeliverFromPeer(message); }

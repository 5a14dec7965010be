#include "net/connection.h"

#include <algorithm>

#include "core/log.h"
#include "net/frames.h"
#include "net/net_natives.h"
#include "net/net_system.h"
#include "net/server.h"
#include "platform/socket_notifier.h"

namespace {

constexpr size_t kSendPiece = 1024;

}  // namespace

Net_CClient::Net_CClient(Net_CSystem& system, Net_CNatives* natives, MessageReceiver* component)
    : Net_CClient(system, SocketType::TcpClient, natives, component) {}

Net_CClient::Net_CClient(Net_CSystem& system, SocketType type, Net_CNatives* natives, MessageReceiver* component)
    : Net_CSocket(system, type), recipient_{natives, component} {}

Net_CClient::~Net_CClient() {
  CloseSocket();
  LogStatistics("Client");
}

bool Net_CClient::Connect(const std::string& address, uint16_t port) {
  port_ = port;
  if (StartConnecting(address)) return true;
  Close(kNoError);
  return false;
}

bool Net_CClient::StartConnecting(const std::string& address) {
  socket_ = platform::Socket::OpenStream();
  if (!socket_) return LogError("Socket creation failed");
  if (!system_.Watch(socket_)) return LogError("Socket config failed");
  const std::optional<platform::IpAddress> host = Resolve(address);
  if (!host) return false;
  return socket_->Connect({*host, port_}) || LogError("connect failed address:%s port:%d", address.c_str(), port_);
}

bool Net_CClient::Attach(Net_CServer& server, std::shared_ptr<platform::Socket> socket) {
  JoinServer(server);
  socket_ = std::move(socket);
  if (!system_.Watch(socket_)) {
    LogError("Socket config for server failed");
    Close(kNoError);
    return false;
  }
  OnConnected();
  return true;
}

void Net_CClient::JoinServer(Net_CServer& server) {
  server_ = &server;
  connected_ = true;
}

void Net_CClient::OnConnect(int error) {
  if (error != kNoError) {
    Close(error);
    return;
  }
  connected_ = true;
  ++statistics_.connections;
  OnConnected();
}

void Net_CClient::Close(int error) {
  if (!IsOpen()) return;
  CloseSocket();
  port_ = 0;
  EndConnection(error);
}

void Net_CClient::EndConnection(int error) {
  if (error != kNoError) LogPrintf("Closed with error:%d\n", error);
  sendQueue_.clear();
  sentFromQueue_ = 0;
  pending_.Clear();
  if (Net_CServer* server = server_.Get()) server->RemoveClient(*this);
  connected_ = false;
  ++statistics_.closes;
  LogPrintf("Client closed.\n");
  OnDisconnected(error);
}

void Net_CClient::OnSocketEvent(const platform::SocketNotification& notification) {
  switch (notification.event) {
    case platform::SocketEvent::Read: Receive(); break;
    case platform::SocketEvent::Write: Flush(); break;
    case platform::SocketEvent::Connect: OnConnect(notification.error); break;
    case platform::SocketEvent::Close: Close(notification.error); break;
    case platform::SocketEvent::Accept: break;
  }
}

size_t Net_CClient::SendRaw(ByteView bytes) {
  if (bytes.empty()) return 0;
  AppendBytes(sendQueue_, bytes);
  Flush();
  return sendQueue_.size() - sentFromQueue_;
}

void Net_CClient::SendBlob(ByteView bytes) {
  const auto total = static_cast<uint32_t>(bytes.size() + kBlobHeaderSize);
  SendRaw(AsBytes(&kBlobMarker, sizeof kBlobMarker));
  SendRaw(AsBytes(&total, sizeof total));
  SendRaw(bytes);
}

// A failed send only ends the pass: either room comes again, or the notification that the connection is broken.
void Net_CClient::Flush() {
  while (HasOpenSocket() && sentFromQueue_ < sendQueue_.size()) {
    const ByteView unsent = ByteView(sendQueue_).subspan(sentFromQueue_);
    const std::optional<size_t> sent = socket_->Send(unsent.first(std::min(unsent.size(), kSendPiece)));
    if (!sent) break;
    sentFromQueue_ += *sent;
    statistics_.bytesSent.Add(*sent);
  }
  // The rest moves up only once it is the smaller part, so a slow reader does not make it move again and again.
  if (sentFromQueue_ * 2 < sendQueue_.size()) return;
  sendQueue_.erase(sendQueue_.begin(), sendQueue_.begin() + static_cast<ptrdiff_t>(sentFromQueue_));
  sentFromQueue_ = 0;
}

void Net_CClient::Receive() {
  const std::optional<size_t> waiting = socket_->BytesWaiting();
  if (waiting == 0) return;
  arrival_.resize(waiting.value_or(0));
  const std::optional<size_t> received = waiting ? socket_->Receive(arrival_) : std::nullopt;
  if (!received) {
    LogError("%s", waiting ? "Receive buffer failed" : "Get reception buffer length failed");
    Close(kNoError);
    return;
  }
  statistics_.bytesReceived.Add(*received);
  ParseStream(ByteView(arrival_).first(*received));
}

void Net_CClient::ReleaseBlob() {
  heldBlob_ = Bytes();
  hasBlob_ = false;
}

std::string Net_CClient::GetPeerAddress() const {
  const auto peer = socket_ ? socket_->PeerEndpoint() : std::nullopt;
  return peer ? platform::AddressText(peer->address) : "";
}

uint16_t Net_CClient::GetPeerPort() const {
  const auto peer = socket_ ? socket_->PeerEndpoint() : std::nullopt;
  return peer ? peer->port : 0;
}

void Net_CClient::OnMessage(const VM_CMessage& message) {
  if (recipient_.natives) recipient_.natives->SetCurrentClient(GetHandle());
  recipient_.DeliverFromPeer(message);
}

void Net_CClient::OnProgress(float fraction) {
  progress_.GetArg(2).SetFloat(fraction);
  recipient_.Deliver(progress_);
}

void Net_CClient::OnConnected() {
  if (recipient_.component && recipient_.natives) recipient_.natives->SetCurrentClient(GetHandle());
  PostEvent(kConnectEvent);
}

void Net_CClient::OnDisconnected(int /*error*/) {
  system_.QueueDelete(*this);
  PostEvent(kDisconnectEvent);
}

void Net_CClient::PostEvent(const char* name) {
  VM_CValue self;
  self.SetPointer(GetHandle());
  recipient_.Deliver(VM_CMessage(name, self));
}

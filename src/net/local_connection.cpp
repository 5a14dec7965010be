#include "net/local_connection.h"

#include "core/log.h"
#include "net/net_system.h"

Net_CLocalClient::Net_CLocalClient(Net_CSystem& system, Net_CNatives* natives, MessageReceiver* component)
    : Net_CClient(system, SocketType::LocalClient, natives, component) {}

Net_CLocalClient::~Net_CLocalClient() { LeavePeer(); }

bool Net_CLocalClient::Connect(const std::string& /*address*/, uint16_t port) {
  if (IsOpen()) return false;
  port_ = port;
  auto* server = static_cast<Net_CLocalServer*>(system_.FindSocket(SocketType::LocalServer, port));
  if (!server) {
    LogPrintf("local connect on virtual port %d failed", port);
    return false;
  }
  server->Accept(*this);
  OnConnect(kNoError);
  return true;
}

bool Net_CLocalClient::Attach(Net_CServer& server, std::shared_ptr<platform::Socket> /*socket*/) {
  JoinServer(server);
  OnConnected();
  return true;
}

// No longer open by the time "Disconnect" is posted, in case its handler closes again.
void Net_CLocalClient::Close(int error) {
  if (!IsOpen()) return;
  closeRequested_ = false;
  LeavePeer();
  EndConnection(error);
}

void Net_CLocalClient::LinkTo(Net_CLocalClient& peer) {
  peer_ = &peer;
  peer.peer_ = this;
}

void Net_CLocalClient::LeavePeer() {
  if (!peer_) return;
  peer_->CloseLater();
  peer_->peer_ = nullptr;
  peer_ = nullptr;
}

void Net_CLocalClient::Flush() { system_.RequestLocalDelivery(); }

// The peer's handlers may send on this end, so the queue is set aside first.
void Net_CLocalClient::DeliverToPeer() {
  if (!peer_ || sendQueue_.empty()) return;
  inFlight_.swap(sendQueue_);
  sendQueue_.clear();
  peer_->statistics_.bytesReceived.Add(inFlight_.size());
  peer_->ParseStream(inFlight_);
}

Net_CLocalServer::Net_CLocalServer(Net_CSystem& system, Net_CNatives* natives, MessageReceiver* component)
    : Net_CServer(system, SocketType::LocalServer, natives, component) {}

bool Net_CLocalServer::Listen(uint16_t port) {
  port_ = port;
  return true;
}

void Net_CLocalServer::Close(int /*error*/) { port_ = 0; }

void Net_CLocalServer::Accept(Net_CLocalClient& caller) {
  auto& accepted = system_.Create<Net_CLocalClient>(recipient_.natives, recipient_.component.Get());
  accepted.LinkTo(caller);
  Admit(accepted, nullptr);
}

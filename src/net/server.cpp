/*
 * Runs a listening stream socket and turns accept notifications into connections. Listen opens,
 * watches and binds the socket before it listens; Accept then has the system create a Net_CClient
 * with the server's own recipient, and Admit lists it, counts it and attaches the platform socket.
 * Connections belong to the system, so closing the server leaves them alone, while destroying it
 * queues them to close.
 */
#include "net/server.h"

#include "net/connection.h"
#include "net/net_system.h"
#include "platform/socket_notifier.h"

namespace {

constexpr int kBacklog = 5;

}  // namespace

Net_CServer::Net_CServer(Net_CSystem& system, Net_CNatives* natives, MessageReceiver* component)
    : Net_CServer(system, SocketType::TcpServer, natives, component) {}

Net_CServer::Net_CServer(Net_CSystem& system, SocketType type, Net_CNatives* natives, MessageReceiver* component)
    : Net_CSocket(system, type), recipient_{natives, component} {}

Net_CServer::~Net_CServer() {
  // CloseLater only queues, so clients_ does not change during this walk and no handler runs
  // inside the destructor.
  for (int i = 0; i < clients_.Count(); ++i) clients_.Get(i)->CloseLater();
  CloseSocket();
}

bool Net_CServer::Listen(uint16_t port) {
  if (socket_) return false;
  socket_ = platform::Socket::OpenStream();
  if (!socket_) return LogError("Create socket failed");
  if (!system_.Watch(socket_)) return LogError("Configure socket failed");
  // A failure here is only logged, as the bind may still succeed.
  if (!socket_->AllowAddressReuse()) LogError("Configure socket failed");
  if (!socket_->Bind(port)) return LogError("Bind socket failed port:%d", port);
  if (!socket_->Listen(kBacklog)) return LogError("Listen socket failed");
  port_ = socket_->LocalEndpoint().value_or(platform::Endpoint{.port = port}).port;
  return true;
}

void Net_CServer::Close(int /*error*/) { CloseSocket(); }

void Net_CServer::OnSocketEvent(const platform::SocketNotification& notification) {
  if (notification.event == platform::SocketEvent::Accept) Accept();
}

void Net_CServer::Accept() {
  std::shared_ptr<platform::Socket> accepted = socket_->Accept();
  if (!accepted) {
    LogError("Accept failed");
    return;
  }
  Admit(system_.Create<Net_CClient>(recipient_.natives, recipient_.component.Get()), std::move(accepted));
}

void Net_CServer::Admit(Net_CClient& connection, std::shared_ptr<platform::Socket> socket) {
  clients_.AddSocket(connection);
  ++statistics_.connections;
  // Must stay last: its handler may destroy this server, so no member may be touched afterwards.
  connection.Attach(*this, std::move(socket));
}

void Net_CServer::RemoveClient(Net_CClient& connection) { clients_.RemoveSocket(connection); }

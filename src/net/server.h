#pragma once

#include "net/net_socket.h"
#include "net/recipient.h"
#include "net/socket_list.h"

class Net_CClient;

// Listens on a TCP port. The connections it accepts report to its component, and close soon after it is destroyed.
class Net_CServer : public Net_CSocket {
 public:
  // Both pointers may be null.
  Net_CServer(Net_CSystem& system, Net_CNatives* natives, MessageReceiver* component);
  ~Net_CServer() override;

  // For port 0 the system picks one, which GetPort then gives.
  virtual bool Listen(uint16_t port);
  // Accepted connections stay open.
  void Close(int error) override;
  void OnSocketEvent(const platform::SocketNotification& notification) override;

  const Net_CList& Clients() const { return clients_; }
  void RemoveClient(Net_CClient& connection);

 protected:
  Net_CServer(Net_CSystem& system, SocketType type, Net_CNatives* natives, MessageReceiver* component);

  // Posts the connection's "Connect", whose handler may destroy this server.
  void Admit(Net_CClient& connection, std::shared_ptr<platform::Socket> socket);

  Recipient recipient_;

 private:
  void Accept();

  Net_CList clients_;
};

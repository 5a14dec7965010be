#pragma once

#include "net/connection.h"
#include "net/server.h"

// A connection inside the process. What one end sends reaches the other at the system's next update.
class Net_CLocalClient final : public Net_CClient {
 public:
  Net_CLocalClient(Net_CSystem& system, Net_CNatives* natives, MessageReceiver* component);
  ~Net_CLocalClient() override;

  // To the local server on that virtual port; the address is not used. Both ends post "Connect" during the call.
  bool Connect(const std::string& address, uint16_t port) override;
  bool Attach(Net_CServer& server, std::shared_ptr<platform::Socket> socket) override;
  void Close(int error) override;
  bool IsOpen() const override { return peer_ != nullptr || closeRequested_; }

  void LinkTo(Net_CLocalClient& peer);
  void DeliverToPeer();

 private:
  void Flush() override;
  void LeavePeer();

  Net_CLocalClient* peer_ = nullptr;
  Bytes inFlight_;
};

class Net_CLocalServer final : public Net_CServer {
 public:
  Net_CLocalServer(Net_CSystem& system, Net_CNatives* natives, MessageReceiver* component);

  // The port is only a number by which local clients find this server.
  bool Listen(uint16_t port) override;
  void Close(int error) override;
  // Makes the other end of the caller's connection.
  void Accept(Net_CLocalClient& caller);
};

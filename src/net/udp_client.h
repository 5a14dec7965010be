#pragma once

#include <string>

#include "net/net_socket.h"

class Net_CUDPServer;

// Sends datagrams to one destination.
class Net_CUDPClient final : public Net_CSocket {
 public:
  explicit Net_CUDPClient(Net_CSystem& system);
  ~Net_CUDPClient() override;

  // A host name, a dotted address, or "*" for everyone on the local network.
  bool SetDestination(const std::string& address, uint16_t port);
  const platform::Endpoint& Destination() const { return destination_; }
  // Sends from the server's port from now on and, when called during a delivery, from the address that the datagram
  // came to: a host with several addresses then answers from the one it was called on.
  void ShareSocket(const Net_CUDPServer& server);

  // One datagram. Gives its length, or 0 when it was not sent.
  size_t SendRaw(ByteView bytes) override;
  void Close(int error) override;

 private:
  std::optional<platform::IpAddress> PrepareFor(const std::string& address);

  bool sharedSocket_ = false;
  float createdAt_;
  platform::Endpoint destination_;
  platform::IpAddress source_ = platform::kAnyAddress;
};

#pragma once

#include <string>

#include "net/net_socket.h"
#include "net/recipient.h"

// Receives datagrams on a port, and posts each to its component as one message.
class Net_CUDPServer : public Net_CSocket {
 public:
  // Both pointers may be null.
  Net_CUDPServer(Net_CSystem& system, Net_CNatives* natives, MessageReceiver* component);
  ~Net_CUDPServer() override;

  // Port 0 takes the first free one from 1024 up, which GetPort then gives.
  bool Bind(uint16_t port);
  void OnSocketEvent(const platform::SocketNotification& notification) override;
  // False when the datagram was dropped. The server may be gone afterwards.
  virtual bool OnDatagram(const std::string& address, uint16_t port, ByteView data);

  // Which of this machine's addresses the datagram being delivered was sent to; any address at other times.
  platform::IpAddress ArrivalAddress() const { return arrivalAddress_; }

 protected:
  virtual void PostMessage(const VM_CMessage& message);

 private:
  bool OpenAndBind(uint16_t port);
  void Receive();

  Recipient recipient_;
  Bytes receiveBuffer_;
  platform::IpAddress arrivalAddress_ = platform::kAnyAddress;
};

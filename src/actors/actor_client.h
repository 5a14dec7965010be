#pragma once

#include <string>
#include <string_view>

#include "actors/actor_endpoint.h"
#include "net/udp_client.h"

// A player's end. It hears only the host that it connected to.
class ActorClient : public ActorUDPEndpoint {
 public:
  explicit ActorClient(Net_CSystem& network, const ActorSettings& settings = {});

  // Begins the handshake. False when the address is no good.
  bool Connect(const std::string& serverAddress, std::string_view name);
  void Start() { started_ = true; }
  // Repeats the name until the host has replied.
  void Tick(float elapsed) override;
  bool OnDatagram(const std::string& address, uint16_t port, ByteView data) override;

  bool IsConnected() const { return connected_; }
  int GetTries() const { return tries_; }
  float GetResendInterval() const { return resendInterval_; }
  void SetResendInterval(float seconds) { resendInterval_ = seconds; }

 protected:
  // A datagram of the host's, inflated if it was compressed. It is for NetActorState::Receive to judge its length.
  virtual void OnActorData(uint32_t firstWord, ByteView data) = 0;

 private:
  void SendName();
  bool TakeHandshakeReply(ByteView data);
  bool TakeActorData(ByteView data);

  int tries_ = 0;
  float resendTimer_ = 0.0f;
  float resendInterval_ = 1.0f;
  std::string name_;
  bool started_ = false;
  bool connected_ = false;
  Net_CUDPClient peer_;
};

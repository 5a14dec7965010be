#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "net/connection.h"
#include "net/net_system.h"
#include "net/server.h"
#include "platform/message_queue.h"

// A component that keeps what it is sent.
class MessageRecorder final : public MessageReceiver {
 public:
  bool SendGuiMessage(const VM_CMessage& message) override {
    messages.push_back(message);
    if (handler) handler(message);
    return true;
  }

  // The names so far, each followed by a blank. "Progress" is left out, since its count depends on timing.
  std::string Names() const {
    std::string names;
    for (const VM_CMessage& message : messages) {
      const std::string name = message.GetArg(0).GetString();
      if (name != kProgressEvent) names += name + ' ';
    }
    return names;
  }

  std::vector<VM_CMessage> messages;
  std::function<void(const VM_CMessage&)> handler;
};

// The network and main loop of one machine.
struct TestNetwork {
  void Pump() {
    queue.DispatchPending();
    system.Update();
  }

  // False when it has not come true in far more time than it needs.
  [[nodiscard]] bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (Pump(); !done(); Pump()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      queue.Wait(1);
    }
    return true;
  }

  // On a free port.
  Net_CServer& Listen(MessageReceiver* component) {
    auto& server = system.Create<Net_CServer>(nullptr, component);
    server.Listen(0);
    return server;
  }

  Net_CClient& Connect(const Net_CServer& server, MessageReceiver* component) {
    auto& connection = system.Create<Net_CClient>(nullptr, component);
    connection.Connect("127.0.0.1", server.GetPort());
    return connection;
  }

  platform::MessageQueue queue;
  Net_CSystem system{&queue};
};

// One that the system has just offered, far from those that Net_CUDPServer::Bind(0) hands to other tests.
inline uint16_t FreeUdpPort() {
  const auto probe = platform::Socket::OpenDatagram();
  probe->Bind(0);
  return probe->LocalEndpoint().value().port;
}

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/message_queue.h"

namespace platform {

class Socket;

// wParam is the socket's id; lParam holds the event in its low half and the error in its high half.
constexpr uint32_t kSocketMessage = 1025;

enum class SocketEvent : uint16_t { Read = 1, Write = 2, Accept = 8, Connect = 16, Close = 32 };

struct SocketNotification {
  SocketEvent event;
  int error = 0;
};

// Turns what happens on sockets into messages of the queue. Read and Accept come again for as long as something is
// waiting; Close comes once, after the last byte has been read.
class SocketNotifier final : public MessageSource {
 public:
  using Receiver = std::function<void(uint32_t socketId, SocketNotification)>;

  SocketNotifier(MessageQueue& queue, Receiver receiver);

  // Until the socket is closed or gone. False for one that is closed already.
  bool Watch(const std::shared_ptr<Socket>& socket);

 private:
  struct Watched {
    std::weak_ptr<Socket> socket;
    uint32_t id = 0;
    int undelivered = 0;
  };

  void Collect() override;
  void Dispatch(const Message& message) override;
  void AddWaitDescriptors(std::vector<pollfd>& descriptors) const override;

  static pollfd Interest(const Watched& watched);
  void Report(Watched& watched, short happened);
  void Notify(Watched& watched, SocketEvent event, int error = 0);

  Receiver receiver_;
  std::vector<Watched> watched_;
  std::vector<pollfd> polled_;
};

}  // namespace platform

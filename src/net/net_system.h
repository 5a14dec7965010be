#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/compression.h"
#include "core/memory_block.h"
#include "net/net_socket.h"
#include "net/socket_list.h"

namespace platform {
class MessageQueue;
class SocketNotifier;
}  // namespace platform

// Knows every socket, hands each its notifications, and does the work that cannot be done during a delivery.
class Net_CSystem {
 public:
  // Without a queue sockets hear nothing, and only in-process connections work.
  explicit Net_CSystem(platform::MessageQueue* queue = nullptr);
  ~Net_CSystem();

  // Once per pass of the main loop: in-process deliveries, then deferred closes, then deletions.
  void Update();
  // Whether another process is, or is about to be, at the far end of a stream.
  bool HasOpenConnection() const;

  // Makes a socket that the system owns: until Destroy or, for a connection, until the update after it has closed.
  template <typename T, typename... Arguments>
  T& Create(Arguments&&... arguments);
  // Does nothing to a socket that somebody else owns.
  void Destroy(Net_CSocket& socket);

  Net_CSocket* FindSocket(SocketType type, uint16_t port) const;
  void QueueClose(Net_CSocket& socket) { closeList_.AddSocket(socket); }
  void QueueDelete(Net_CSocket& socket) { deleteList_.AddSocket(socket); }
  void RequestLocalDelivery() { localDeliveryRequested_ = true; }
  // Starts the notifications of a socket.
  bool Watch(const std::shared_ptr<platform::Socket>& socket);

  // Every received message is parsed into this one.
  VM_CMessage& SharedMessage() { return *message_; }

  void AppendFrameData(ByteView bytes) { AppendBytes(frameIn_, bytes); }
  // Makes one compressed frame of all that was appended.
  void CompressFrame();
  // Takes one whole compressed frame. False when its lengths are impossible or untrue.
  [[nodiscard]] bool InflateFrame(ByteView frame);
  // What the last of those two made.
  ByteView FrameOut() const { return frameOut_; }

 private:
  friend class Net_CSocket;

  void RegisterSocket(Net_CSocket& socket);
  void UnregisterSocket(const Net_CSocket& socket);
  void OnNotification(uint32_t socketId, const platform::SocketNotification& notification);
  void DeliverLocalTraffic();

  Mem_CBlock block_{"Net", 0x1000000};
  Net_CList deleteList_;
  Net_CList closeList_;
  bool localDeliveryRequested_ = false;
  std::vector<Net_CSocket*> sockets_;  // null where free
  std::vector<BlockPtr<Net_CSocket>> owned_;
  BlockPtr<VM_CMessage> message_;
  Deflater deflater_;
  Inflater inflater_;
  Bytes frameIn_;
  Bytes frameOut_;
  BlockPtr<platform::SocketNotifier> notifier_;
};

template <typename T, typename... Arguments>
T& Net_CSystem::Create(Arguments&&... arguments) {
  BlockPtr<T> socket = block_.Create<T>(*this, std::forward<Arguments>(arguments)...);
  if (!socket) throw std::bad_alloc();
  return static_cast<T&>(*owned_.emplace_back(std::move(socket)));
}

/*
 * Keeps a table of all sockets and routes platform notifications to them by socket id. Handlers
 * may create or destroy sockets during a delivery, so the table is walked by index, freed slots
 * become null, and queued closes and deletions wait for Update. Ownership is separate: sockets
 * made by Create also sit in owned_, and Destroy ends them. Compressed frames are packed and
 * unpacked through buffers that later calls reuse.
 */
#include "net/net_system.h"

#include <algorithm>

#include "net/frames.h"
#include "net/local_connection.h"
#include "platform/socket_notifier.h"
#include "script/message.h"

Net_CSystem::Net_CSystem(platform::MessageQueue* queue) : message_(block_.Create<VM_CMessage>()) {
  if (!queue) return;
  notifier_ = block_.Create<platform::SocketNotifier>(
      *queue, [this](uint32_t id, platform::SocketNotification notification) { OnNotification(id, notification); });
}

Net_CSystem::~Net_CSystem() {
  while (!owned_.empty()) Destroy(*owned_.back());
}

void Net_CSystem::Update() {
  // The flag is cleared before the delivery, so a request made by a handler is kept for the next
  // update instead of being lost.
  if (std::exchange(localDeliveryRequested_, false)) DeliverLocalTraffic();
  // Closes come before deletions, so a connection that is queued for deletion while it closes goes
  // in this same update.
  closeList_.CloseAll();
  deleteList_.DeleteAll();
}

// By index, since handlers may add sockets.
void Net_CSystem::DeliverLocalTraffic() {
  for (size_t i = 0; i < sockets_.size(); ++i) {
    if (auto* connection = dynamic_cast<Net_CLocalClient*>(sockets_[i])) connection->DeliverToPeer();
  }
}

bool Net_CSystem::HasOpenConnection() const {
  return std::ranges::any_of(sockets_, [](const Net_CSocket* socket) {
    return socket && socket->Type() == SocketType::TcpClient && socket->PlatformSocket();
  });
}

void Net_CSystem::Destroy(Net_CSocket& socket) {
  const auto found = std::ranges::find(owned_, &socket, &BlockPtr<Net_CSocket>::get);
  if (found == owned_.end()) return;
  // Out of the list first: its destructor may destroy others.
  const BlockPtr<Net_CSocket> doomed = std::move(*found);
  owned_.erase(found);
}

Net_CSocket* Net_CSystem::FindSocket(SocketType type, uint16_t port) const {
  const auto found = std::ranges::find_if(sockets_, [&](const Net_CSocket* socket) {
    return socket && socket->Type() == type && socket->GetPort() == port;
  });
  return found == sockets_.end() ? nullptr : *found;
}

void Net_CSystem::RegisterSocket(Net_CSocket& socket) {
  const auto free = std::ranges::find(sockets_, nullptr);
  (free == sockets_.end() ? sockets_.emplace_back() : *free) = &socket;
}

// Nulls the slot instead of erasing it: erasing would shift the later sockets under a running
// index loop, and one would be skipped. The socket must be registered, as the result of the search
// is not checked.
void Net_CSystem::UnregisterSocket(const Net_CSocket& socket) { *std::ranges::find(sockets_, &socket) = nullptr; }

bool Net_CSystem::Watch(const std::shared_ptr<platform::Socket>& socket) {
  return !notifier_ || notifier_->Watch(socket);
}

// Datagram clients may share the socket of a server, and are told too.
void Net_CSystem::OnNotification(uint32_t socketId, const platform::SocketNotification& notification) {
  for (size_t i = 0; i < sockets_.size(); ++i) {
    Net_CSocket* socket = sockets_[i];
    if (socket && socket->PlatformSocket() && socket->PlatformSocket()->Id() == socketId) {
      socket->OnSocketEvent(notification);
    }
  }
}

// The total is unknown until the data is deflated, so a zero holds its place after the marker and
// is patched last. It counts the header too: 40 deflated bytes behind a 10-byte header give 50. On
// failure FrameOut is empty, and the input is dropped either way.
void Net_CSystem::CompressFrame() {
  frameOut_.clear();
  AppendValue(frameOut_, kCompressedMarker);
  AppendValue(frameOut_, uint32_t{0});
  AppendValue(frameOut_, static_cast<uint32_t>(frameIn_.size()));
  if (deflater_.Append(frameIn_, frameOut_)) {
    PatchValue(frameOut_, sizeof kCompressedMarker, static_cast<uint32_t>(frameOut_.size()));
  } else {
    frameOut_.clear();
  }
  frameIn_.clear();
}

bool Net_CSystem::InflateFrame(ByteView frame) {
  ByteReader reader(frame);
  const auto marker = reader.Read<uint16_t>();
  const auto total = reader.Read<uint32_t>();
  const auto inflatedSize = reader.Read<uint32_t>();
  // The stated size is held below the limit before any inflating starts.
  return !reader.Failed() && marker == kCompressedMarker && total == frame.size() && inflatedSize < kPendingLimit &&
         inflater_.Inflate(reader.Take(reader.Remaining()), inflatedSize, frameOut_);
}

/*
 * Polls the watched sockets without blocking and posts what their state makes of the result;
 * Dispatch later passes the messages to the receiver. The undelivered count joins the two halves:
 * a socket is not polled again until its queued messages are out. Since poll reports a condition
 * for as long as it lasts, unread data is then announced anew.
 */
#include "platform/socket_notifier.h"

#include <sys/socket.h>

#include <utility>

#include "platform/socket.h"

namespace platform {

SocketNotifier::SocketNotifier(MessageQueue& queue, Receiver receiver)
    : MessageSource(queue), receiver_(std::move(receiver)) {}

bool SocketNotifier::Watch(const std::shared_ptr<Socket>& socket) {
  if (!socket->IsOpen()) return false;
  // The id is stored beside the weak pointer so that messages can be matched without the socket.
  watched_.push_back({socket, socket->Id()});
  return true;
}

// A socket whose last news is still in the queue is left out, or the same news would be told twice.
pollfd SocketNotifier::Interest(const Watched& watched) {
  const auto socket = watched.socket.lock();
  // poll skips a negative descriptor and reports nothing for it. The placeholder keeps the polled
  // entries in step with watched_.
  if (!socket || socket->state_ == Socket::State::Idle || watched.undelivered > 0) return {.fd = -1};
  const bool awaitsRoom = socket->state_ == Socket::State::Connecting || socket->sendBlocked_;
  // Room is asked for only when needed, as a socket that can be written to would otherwise end
  // every wait at once.
  return {.fd = socket->descriptor_, .events = static_cast<short>(POLLIN | POLLRDHUP | (awaitsRoom ? POLLOUT : 0))};
}

void SocketNotifier::AddWaitDescriptors(std::vector<pollfd>& descriptors) const {
  for (const Watched& watched : watched_) descriptors.push_back(Interest(watched));
}

void SocketNotifier::Collect() {
  // Must come before the descriptors are listed, because the loop below pairs both vectors by
  // index.
  std::erase_if(watched_, [](const Watched& watched) { return watched.socket.expired(); });
  polled_.clear();
  AddWaitDescriptors(polled_);
  if (polled_.empty() || poll(polled_.data(), polled_.size(), 0) <= 0) return;
  for (size_t i = 0; i < polled_.size(); ++i) {
    if (polled_[i].revents != 0) Report(watched_[i], polled_[i].revents);
  }
}

void SocketNotifier::Report(Watched& watched, short happened) {
  const auto socket = watched.socket.lock();
  switch (socket->state_) {
    case Socket::State::Idle: break;
    case Socket::State::Listening: Notify(watched, SocketEvent::Accept); break;
    case Socket::State::Datagrams: Notify(watched, SocketEvent::Read); break;
    case Socket::State::Connecting: {
      // SO_ERROR holds the outcome of the connection attempt, and reading it clears it.
      const int error = socket->ReadOption(SO_ERROR).value_or(0);
      socket->state_ = error == 0 ? Socket::State::Connected : Socket::State::Idle;
      Notify(watched, SocketEvent::Connect, error);
      if (error == 0) Notify(watched, SocketEvent::Write);
      break;
    }
    case Socket::State::Connected:
      // Waiting bytes take precedence over a hang-up, so Close has to wait until they are read.
      if (socket->BytesWaiting().value_or(0) > 0) {
        Notify(watched, SocketEvent::Read);
      } else if (happened & (POLLRDHUP | POLLHUP | POLLERR)) {
        // An idle socket is no longer polled, which keeps Close from being repeated.
        socket->state_ = Socket::State::Idle;
        Notify(watched, SocketEvent::Close, socket->ReadOption(SO_ERROR).value_or(0));
        break;
      }
      if (happened & POLLOUT) {
        socket->sendBlocked_ = false;
        Notify(watched, SocketEvent::Write);
      }
      break;
  }
}

void SocketNotifier::Notify(Watched& watched, SocketEvent event, int error) {
  ++watched.undelivered;
  // Error 111 with Connect, 16, gives 111 * 65536 + 16 = 7274512.
  Post({kSocketMessage, watched.id, static_cast<uint32_t>(error) << 16 | static_cast<uint32_t>(event)});
}

void SocketNotifier::Dispatch(const Message& message) {
  // Counted down before the receiver runs, since it may dispatch again or call Watch and so change
  // watched_. The receiver is called even if no entry matches.
  for (Watched& watched : watched_) {
    if (watched.id == message.wParam) --watched.undelivered;
  }
  receiver_(message.wParam, {static_cast<SocketEvent>(message.lParam), static_cast<int>(message.lParam >> 16)});
}

}  // namespace platform

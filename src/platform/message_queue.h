#pragma once

#include <poll.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A window, input or socket event. What the two parameters hold depends on the number.
struct Message {
  uint32_t id = 0;
  uint32_t wParam = 0;
  uint32_t lParam = 0;
};

class MessageQueue;

// Something that events come from and messages go to: the window, or the sockets. It belongs to its queue for as long
// as it lives, and its undelivered messages end with it.
class MessageSource {
 public:
  explicit MessageSource(MessageQueue& queue);
  virtual ~MessageSource();
  MessageSource(const MessageSource&) = delete;
  MessageSource& operator=(const MessageSource&) = delete;

  void Post(const Message& message);

 private:
  friend class MessageQueue;

  // Posts what has happened since the last call, without blocking.
  virtual void Collect() = 0;
  virtual void Dispatch(const Message& message) = 0;
  // The descriptors on which news would arrive. A source that has none is asked every few milliseconds instead.
  virtual void AddWaitDescriptors(std::vector<pollfd>& /*descriptors*/) const {}

  MessageQueue& queue_;
};

// The main thread's one queue. It must outlive its sources.
class MessageQueue {
 public:
  // Delivers, in order, everything that has happened so far. A receiver may post, or call this again.
  void DispatchPending();
  // Sleeps until there is a message, which stays in the queue, or until the time is up. True when there is one.
  bool Wait(uint32_t timeoutMilliseconds = UINT32_MAX);

 private:
  friend class MessageSource;

  struct Entry {
    MessageSource* source;  // null once the source is gone
    Message message;
  };

  void Collect();

  std::vector<MessageSource*> sources_;
  std::vector<Entry> entries_;
  size_t next_ = 0;
  std::vector<pollfd> descriptors_;
};

}  // namespace platform

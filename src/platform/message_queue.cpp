/*
 * Gathers events from the registered sources into one queue and delivers them in the order of
 * posting. Delivered entries stay until next_ reaches the end, so a nested dispatch carries on
 * where the outer one stands. Nothing is locked: queue and sources belong on one thread.
 */
#include "platform/message_queue.h"

#include <algorithm>
#include <chrono>

namespace platform {

MessageSource::MessageSource(MessageQueue& queue) : queue_(queue) { queue_.sources_.push_back(this); }

MessageSource::~MessageSource() {
  std::erase(queue_.sources_, this);
  // Entries are blanked, not erased, because next_ may already point among them.
  for (MessageQueue::Entry& entry : queue_.entries_) {
    if (entry.source == this) entry.source = nullptr;
  }
}

void MessageSource::Post(const Message& message) { queue_.entries_.push_back({this, message}); }

void MessageQueue::Collect() {
  for (MessageSource* source : sources_) source->Collect();
}

void MessageQueue::DispatchPending() {
  Collect();
  while (next_ < entries_.size()) {
    // A copy, since Dispatch may post and so move the entries.
    const Entry entry = entries_[next_++];
    if (entry.source) entry.source->Dispatch(entry.message);
  }
  entries_.clear();
  next_ = 0;
}

bool MessageQueue::Wait(uint32_t timeoutMilliseconds) {
  using namespace std::chrono;
  constexpr milliseconds kSlice(10);
  const auto deadline = steady_clock::now() + milliseconds(timeoutMilliseconds);
  for (Collect(); next_ == entries_.size(); Collect()) {
    const milliseconds left = ceil<milliseconds>(deadline - steady_clock::now());
    if (left <= 0ms) return false;
    descriptors_.clear();
    for (const MessageSource* source : sources_) source->AddWaitDescriptors(descriptors_);
    // Short slices let sources without descriptors be asked again.
    poll(descriptors_.data(), descriptors_.size(), static_cast<int>(std::min(left, kSlice).count()));
  }
  return true;
}

}  // namespace platform

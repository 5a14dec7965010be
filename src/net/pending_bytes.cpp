/*
 * Buffers stream bytes and replaces a compressed frame by its contents, so that a reader of Front
 * meets them in their proper place. Consume moves start_ past parsed bytes, and Append later
 * erases them. While frames are nested, unfolded_ tracks how much of each is still unread.
 */
#include "net/pending_bytes.h"

#include <algorithm>

#include "net/frames.h"

namespace {

constexpr size_t kMaxNesting = 8;

}  // namespace

bool PendingBytes::Append(ByteView bytes) {
  if (Front().size() + bytes.size() >= kPendingLimit) return false;
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<ptrdiff_t>(start_));
  start_ = 0;
  AppendBytes(buffer_, bytes);
  return true;
}

void PendingBytes::Consume(size_t count) {
  start_ += count;
  while (!unfolded_.empty() && unfolded_.back() <= count) unfolded_.pop_back();
  for (size_t& left : unfolded_) left -= count;
}

bool PendingBytes::Unfold(size_t frameSize, ByteView contents) {
  const size_t behind = Front().size() - frameSize;
  unfoldedTotal_ = (unfolded_.empty() ? 0 : unfoldedTotal_) + contents.size();
  if (unfolded_.size() == kMaxNesting || unfoldedTotal_ >= kPendingLimit || behind + contents.size() >= kPendingLimit) {
    return false;
  }
  // With 50 bytes left in an outer frame, a 20-byte frame that unfolds to 80 leaves 50 - 20 + 80 =
  // 110.
  for (size_t& left : unfolded_) left = left - std::min(left, frameSize) + contents.size();
  unfolded_.push_back(contents.size());

  // The contents go over bytes already parsed, so that those behind the frame seldom have to move.
  start_ += frameSize;
  if (start_ < contents.size()) {
    const size_t room = std::max(contents.size(), behind);
    // The contents must not be a view into buffer_, whose bytes move here.
    buffer_.insert(buffer_.begin(), room, 0);
    start_ += room;
  }
  start_ -= contents.size();
  std::ranges::copy(contents, buffer_.begin() + static_cast<ptrdiff_t>(start_));
  Consume(0);  // an empty frame is finished already
  return true;
}

void PendingBytes::Clear() {
  buffer_.clear();
  start_ = 0;
  unfolded_.clear();
}

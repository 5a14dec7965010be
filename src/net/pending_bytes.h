#pragma once

#include <vector>

#include "core/bytes.h"

// The bytes of a stream that have arrived and are not parsed yet. Whatever their mix of frames, working through them
// takes time in proportion to their number.
class PendingBytes {
 public:
  ByteView Front() const { return ByteView(buffer_).subspan(start_); }

  // False, and nothing is added, when that would reach the limit.
  [[nodiscard]] bool Append(ByteView bytes);
  void Consume(size_t count);
  // Puts the contents of the compressed frame at the front in its place. False when frames nest too deeply, or when
  // an outer frame and those inside it come to more than the limit.
  [[nodiscard]] bool Unfold(size_t frameSize, ByteView contents);
  void Clear();

 private:
  Bytes buffer_;
  size_t start_ = 0;
  std::vector<size_t> unfolded_;  // what is left of each frame being read from the inside, the outermost first
  size_t unfoldedTotal_ = 0;
};

#pragma once

#include <memory>

#include "core/bytes.h"

struct z_stream_s;

// Makes one whole zlib stream per call. Its working memory is kept between calls.
class Deflater {
 public:
  Deflater();
  [[nodiscard]] bool Append(ByteView plain, Bytes& out);

 private:
  std::unique_ptr<z_stream_s, void (*)(z_stream_s*)> stream_;
};

class Inflater {
 public:
  Inflater();
  // Replaces `out` with the stream's contents. Fails unless the stream is sound and holds exactly `claimedSize` bytes;
  // `out` grows only as bytes really come, so a false claim costs nothing.
  [[nodiscard]] bool Inflate(ByteView packed, size_t claimedSize, Bytes& out);

 private:
  std::unique_ptr<z_stream_s, void (*)(z_stream_s*)> stream_;
};

/*
 * Wraps zlib so that each call handles one complete stream in memory. The constructors set up a
 * stream once, and each call resets it, which keeps zlib's working memory in use until the deleter
 * ends it.
 */
#include "core/compression.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>

#include "core/memory_block.h"

namespace {

// Widened before multiplying, so that the product cannot wrap at 32 bits.
void* ZlibAlloc(void* /*owner*/, uInt count, uInt size) { return MemAlloc(size_t{count} * size); }

void ZlibFree(void* /*owner*/, void* memory) { MemFree(memory); }

z_stream* NewStream() { return new z_stream{.zalloc = ZlibAlloc, .zfree = ZlibFree}; }

template <int (*End)(z_stream*)>
void DeleteStream(z_stream* stream) {
  // Frees zlib's own state, which is reached through the stream, so it must come before the
  // delete.
  End(stream);
  delete stream;
}

}  // namespace

// A stream that could not be initialised refuses to be reset, so each call reports it.
Deflater::Deflater() : stream_(NewStream(), DeleteStream<deflateEnd>) {
  deflateInit(stream_.get(), Z_DEFAULT_COMPRESSION);
}

bool Deflater::Append(ByteView plain, Bytes& out) {
  if (deflateReset(stream_.get()) != Z_OK) return false;
  const size_t start = out.size();
  // With deflateBound's room, a single Z_FINISH call can complete the stream.
  out.resize(start + deflateBound(stream_.get(), plain.size()));
  stream_->next_in = plain.data();
  stream_->avail_in = plain.size();
  stream_->next_out = out.data() + start;
  stream_->avail_out = out.size() - start;
  const bool finished = deflate(stream_.get(), Z_FINISH) == Z_STREAM_END;
  // Cuts off the unused room or, on failure, gives back `out` as it came.
  out.resize(start + (finished ? stream_->total_out : 0));
  return finished;
}

Inflater::Inflater() : stream_(NewStream(), DeleteStream<inflateEnd>) { inflateInit(stream_.get()); }

bool Inflater::Inflate(ByteView packed, size_t claimedSize, Bytes& out) {
  out.clear();
  if (inflateReset(stream_.get()) != Z_OK) return false;
  stream_->next_in = packed.data();
  stream_->avail_in = packed.size();

  // Room for one byte more than the claim shows up a stream that holds too much.
  int status = Z_OK;
  // Goes on only while the last call filled its room. With 100 packed bytes and a claim of 1000,
  // the room is 656, then 1001.
  while (status == Z_OK && stream_->total_out == out.size() && out.size() <= claimedSize) {
    out.resize(std::min(claimedSize + 1, std::max(out.size() * 2, packed.size() * 4 + 256)));
    stream_->next_out = out.data() + stream_->total_out;
    stream_->avail_out = out.size() - stream_->total_out;
    status = inflate(stream_.get(), Z_NO_FLUSH);
  }
  // A stream cut short never reaches Z_STREAM_END, and one that is too long overshoots the claim.
  const bool sound = status == Z_STREAM_END && stream_->total_out == claimedSize;
  out.resize(sound ? claimedSize : 0);
  return sound;
}

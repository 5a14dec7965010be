/*
 * Walks a tree of chunks with one bounded reader for the current chunk and a stack of its parents.
 * Opening unpacks the bytes if they begin with the Compressed tag, then makes the whole buffer the
 * outermost content, so the root is entered like any child. Failure lives in the current reader,
 * and LeaveChunk carries it outward.
 */
#include "core/chunk_reader.h"

#include <algorithm>

#include "core/compression.h"
#include "platform/files.h"

bool ChunkReader::Open(std::string_view fileName) {
  Close();
  std::optional<Bytes> contents = platform::ReadFile(fileName);
  if (!contents) return Fail();
  storage_ = std::move(*contents);
  return Attach(storage_);
}

bool ChunkReader::OpenMemory(ByteView bytes) {
  Close();
  return Attach(bytes);
}

bool ChunkReader::Attach(ByteView bytes) {
  ByteReader header(bytes);
  if (header.Read<ChunkTag>() == ChunkTag::Compressed) {
    const auto plainSize = header.Read<uint32_t>();
    const ByteView packed = header.Take(header.Read<uint32_t>());
    // A separate buffer, because `packed` points into `storage_` when Open made the call.
    Bytes plain;
    if (header.Failed() || plainSize > kMaxPlainSize || !Inflater().Inflate(packed, plainSize, plain)) return Fail();
    storage_ = std::move(plain);
    bytes = storage_;
  }
  current_.content = ByteReader(bytes);
  return true;
}

void ChunkReader::Close() {
  storage_ = Bytes();
  current_ = {};
  parents_.clear();
}

bool ChunkReader::EnterChunk() {
  ByteReader& outer = current_.content;
  ByteReader ahead = outer;
  ahead.Skip(sizeof(ChunkTag));
  const size_t size = ahead.Read<uint32_t>();

  // The root may lack its closing padding and tag.
  constexpr size_t kLongestClosing = 3 + sizeof(ChunkTag);
  const size_t mayLack = parents_.empty() ? kLongestClosing : 0;
  const bool fits = size >= kSmallestChunk && size <= outer.Remaining() + mayLack;
  const ByteView bytes = fits ? outer.Take(std::min(size, outer.Remaining())) : ByteView();

  // The view stops before the End tag. A size that does not fit leaves it empty, even where `size
  // - 4` wraps round, and the first Skip below then fails the new chunk.
  Chunk chunk{ByteReader(bytes.first(std::min(bytes.size(), size - sizeof(ChunkTag))))};
  ByteReader& in = chunk.content;
  in.Skip(sizeof(ChunkTag) + sizeof(uint32_t));
  chunk.id = in.Read<uint32_t>();
  in.Skip(sizeof(uint32_t));
  if (in.Read<uint32_t>() != 0) chunk.name = TextBeforeZero(in.Take(in.Read<uint32_t>()));
  // Positions count from the chunk's start. The name "ab" with its zero ends at 27, so one byte of
  // padding puts HeaderEnd at 28.
  in.Skip(ChunkPadding(in.Position()) + sizeof(ChunkTag));

  // Pushed on failure too, to match the LeaveChunk that follows. Take has already moved this copy
  // past the whole chunk.
  parents_.push_back(current_);
  current_ = chunk;
  return !Failed();
}

void ChunkReader::LeaveChunk() {
  if (parents_.empty()) return;
  // Read before the pop, since the parent's reader knows nothing of a failure inside the child.
  const bool failed = Failed();
  current_ = parents_.back();
  parents_.pop_back();
  if (failed) Fail();
}

bool ChunkReader::AtEnd() const {
  // Looks ahead on a copy, so nothing is consumed. A failed reader gives zero, which is not Start,
  // and so loops over children end.
  ByteReader ahead = current_.content;
  return ahead.Read<ChunkTag>() != ChunkTag::Start;
}

int32_t ChunkReader::ReadInt() {
  current_.content.Skip(sizeof(ChunkTag));
  return current_.content.Read<int32_t>();
}

int ChunkReader::ReadCount(size_t itemSize) {
  const int count = ReadInt();
  return current_.content.Expect(count, itemSize) ? count : 0;
}

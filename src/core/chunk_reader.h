#pragma once

#include <optional>
#include <string_view>

#include "core/bytes.h"
#include "core/chunk_format.h"

// Reads a tree of chunks, compressed or not. No read leaves the current chunk: one that tries fails the reader for
// good, after which reads give zeros, every list is at its end, and Failed says so.
class ChunkReader {
 public:
  ChunkReader() = default;
  ChunkReader(const ChunkReader&) = delete;
  ChunkReader& operator=(const ChunkReader&) = delete;

  // False when there is no such file, or it does not inflate.
  [[nodiscard]] bool Open(std::string_view fileName);
  // The bytes stay the caller's and must outlive the reading.
  [[nodiscard]] bool OpenMemory(ByteView bytes);
  void Close();

  bool Failed() const { return current_.content.Failed(); }
  // For the format's own objections. Always false, for the caller to return.
  bool Fail() { return current_.content.Fail(); }

  // Enters the next chunk, whatever its id. Every call needs its LeaveChunk, also when it fails.
  bool EnterChunk();
  // Skips whatever was not read.
  void LeaveChunk();
  // True when no further child chunk comes next.
  bool AtEnd() const;

  uint32_t GetChunkId() const { return current_.id; }
  // Nothing when the chunk has no name. Good until the reader is closed.
  std::optional<std::string_view> GetChunkName() const { return current_.name; }

  int32_t ReadInt();
  // A tagged integer that counts items of at least `itemSize` bytes; fails, and gives 0, when they cannot all follow.
  int ReadCount(size_t itemSize);
  void SkipEndTag() { current_.content.Skip(sizeof(ChunkTag)); }
  // Good until the reader is closed.
  ByteView ReadBytes(int64_t size) { return current_.content.Take(size); }
  // The rest of the current chunk, for plain values and arrays.
  ByteReader& Content() { return current_.content; }

 private:
  struct Chunk {
    ByteReader content;
    uint32_t id = 0;
    std::optional<std::string_view> name;
  };

  bool Attach(ByteView bytes);

  Bytes storage_;
  Chunk current_;
  std::vector<Chunk> parents_;
};

#pragma once

#include <optional>
#include <string_view>

#include "core/bytes.h"
#include "core/chunk_format.h"
#include "platform/files.h"

enum class ChunkCompression { None, Zlib };

// Writes a tree of chunks. Unless it is opened on a file, the result stays in memory.
class ChunkWriter {
 public:
  explicit ChunkWriter(ChunkCompression compression = ChunkCompression::None) : compression_(compression) {}

  // A file of that name stays as it is until Close has the whole new one on disk.
  [[nodiscard]] bool Open(std::string_view fileName);
  // False when the file could not be written, or a chunk was left open.
  [[nodiscard]] bool Close();

  // The id is a number or an enumerator.
  template <typename Id>
  void BeginChunk(Id id, std::optional<std::string_view> name = std::nullopt) {
    WriteHeader(static_cast<uint32_t>(id), name);
  }
  void EndChunk();

  void WriteInt(int32_t value);
  void WriteEndTag() { WriteRaw(ChunkTag::EndOfList); }
  void WriteBytes(ByteView bytes) { AppendBytes(data_, bytes); }
  // Plain values, without a tag.
  template <typename T>
  void WriteRaw(const T& value) {
    AppendValue(data_, value);
  }
  template <typename Range>
  void WriteArray(const Range& values) {
    WriteBytes(AsBytes(std::data(values), std::size(values) * sizeof *std::data(values)));
  }

  // Once the root has ended: puts the data in its compressed form, if that was asked for. Close does it too.
  [[nodiscard]] bool Compress();
  // What a reader needs of the data: an uncompressed root comes without its closing padding and tag.
  ByteView GetMemoryData() const { return ByteView(data_).first(size_); }
  size_t GetSize() const { return size_; }

 private:
  void WriteHeader(uint32_t id, std::optional<std::string_view> name);
  void Pad();

  ChunkCompression compression_;
  bool compressed_ = false;
  std::optional<platform::FileReplacement> file_;
  Bytes data_;
  std::vector<size_t> openChunkStarts_;
  size_t size_ = 0;
};

/*
 * Builds the whole tree in one growing buffer and hands it to the file in Close. Each BeginChunk
 * pushes its start offset and writes a size of zero, which EndChunk patches as it pops, so chunks
 * must end innermost first.
 */
#include "core/chunk_writer.h"

#include "core/compression.h"

bool ChunkWriter::Open(std::string_view fileName) { return file_.emplace(fileName).IsOpen(); }

bool ChunkWriter::Close() {
  // The order matters: an open chunk or a failed compression stops the chain before Commit.
  const bool written = openChunkStarts_.empty() && Compress() && (!file_ || file_->Commit(data_));
  file_.reset();
  return written;
}

void ChunkWriter::WriteHeader(uint32_t id, std::optional<std::string_view> name) {
  openChunkStarts_.push_back(data_.size());
  WriteRaw(ChunkTag::Start);
  WriteRaw<uint32_t>(0);  // the size, once it is known
  WriteRaw(id);
  WriteRaw<uint32_t>(0);
  WriteRaw<uint32_t>(name.has_value());
  if (name) {
    WriteRaw<uint32_t>(name->size() + 1);
    WriteBytes(AsBytes(*name));
    WriteRaw('\0');
  }
  Pad();
  WriteRaw(ChunkTag::HeaderEnd);
}

void ChunkWriter::EndChunk() {
  if (openChunkStarts_.empty()) return;
  // Taken before the closing is written: an empty root without a name gives 24 here, while its
  // size field says 28.
  if (openChunkStarts_.size() == 1) size_ = data_.size();
  Pad();
  WriteRaw(ChunkTag::End);
  const size_t start = openChunkStarts_.back();
  openChunkStarts_.pop_back();
  PatchValue<uint32_t>(data_, start + sizeof(ChunkTag), data_.size() - start);
}

// Counts from the innermost open chunk's start, so EndChunk must pad before it pops.
void ChunkWriter::Pad() { data_.resize(data_.size() + ChunkPadding(data_.size() - openChunkStarts_.back())); }

void ChunkWriter::WriteInt(int32_t value) {
  WriteRaw(ChunkTag::Integer);
  WriteRaw(value);
}

bool ChunkWriter::Compress() {
  // Keeps Close from packing the data again after an explicit Compress.
  if (compression_ == ChunkCompression::None || compressed_) return true;
  if (size_ > kMaxPlainSize) return false;
  Bytes packed;
  AppendValue(packed, ChunkTag::Compressed);
  AppendValue<uint32_t>(packed, size_);
  AppendValue<uint32_t>(packed, 0);
  const size_t headerSize = packed.size();
  if (!Deflater().Append(GetMemoryData(), packed)) return false;
  // The header is 12 bytes long, so the packed length goes to offset 8.
  PatchValue<uint32_t>(packed, headerSize - sizeof(uint32_t), packed.size() - headerSize);
  data_ = std::move(packed);
  size_ = data_.size();
  compressed_ = true;
  return true;
}

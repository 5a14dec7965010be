#pragma once

#include "core/chunk_reader.h"
#include "core/chunk_writer.h"
#include "core/numbers.h"

// Shapes of chunk that several formats share. Each format names its chunks with an enum of its own.

// A chunk that holds one number, without a tag.
template <typename Id>
void WriteNumberChunk(ChunkWriter& writer, Id id, int32_t number, std::optional<std::string_view> name = std::nullopt) {
  writer.BeginChunk(id, name);
  writer.WriteRaw(number);
  writer.EndChunk();
}

// A chunk that holds a count, what `writeItem` writes for each of the items, and an end tag.
template <typename Id, typename Range, typename Writer>
void WriteListChunk(ChunkWriter& writer, Id id, const Range& items, Writer writeItem,
                    std::optional<std::string_view> name = std::nullopt) {
  writer.BeginChunk(id, name);
  writer.WriteInt(static_cast<int32_t>(std::size(items)));
  for (const auto& item : items) writeItem(writer, item);
  writer.WriteEndTag();
  writer.EndChunk();
}

// The same for plain values.
template <typename Id, typename T>
void WriteArrayChunk(ChunkWriter& writer, Id id, const std::vector<T>& items) {
  WriteListChunk(writer, id, items, [](ChunkWriter& out, const T& item) { out.WriteRaw(item); });
}

// Enters the next chunk, and fails the reader unless it has this id. It needs its LeaveChunk either way.
template <typename Id>
void ExpectChunk(ChunkReader& reader, Id id) {
  if (reader.EnterChunk() && reader.GetChunkId() != CodeOf(id)) reader.Fail();
}

// Calls `read(id)` inside each child of the current chunk.
template <typename Id, typename Reader>
void ReadChildren(ChunkReader& reader, const Reader& read) {
  while (!reader.AtEnd()) {
    if (reader.EnterChunk()) read(Id{reader.GetChunkId()});
    reader.LeaveChunk();
  }
}

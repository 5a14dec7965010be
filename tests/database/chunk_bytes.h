/*
 * Lays out chunks by hand as byte vectors, from the innermost content outwards, so that each piece
 * can be passed as content to the chunk around it.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"

// The expected bytes of chunks, built without the engine's writer.

inline Bytes Words(std::initializer_list<uint32_t> words) {
  Bytes bytes;
  for (const uint32_t word : words) AppendValue(bytes, word);
  return bytes;
}

inline Bytes Text(std::string text) {
  text += '\0';
  return {text.begin(), text.end()};
}

inline Bytes Chunk(uint32_t id, const std::optional<std::string>& name, const std::vector<Bytes>& content) {
  // The zero at offset 4 is a placeholder for the size, patched once everything is in. A chunk
  // with one word takes 20 + 4 + 4 + 4 = 32 bytes.
  Bytes bytes = Words({0xAAAAAAAA, 0, id, 0, name.has_value()});
  const auto closeWith = [&bytes](uint32_t tag) {
    bytes.resize((bytes.size() + 3) / 4 * 4);
    AppendValue(bytes, tag);
  };
  if (name) AppendValue<uint32_t>(bytes, name->size() + 1);
  if (name) AppendBytes(bytes, Text(*name));
  closeWith(0xBBBBBBBB);
  for (const Bytes& part : content) AppendBytes(bytes, part);
  closeWith(0xCCCCCCCC);
  PatchValue<uint32_t>(bytes, 4, bytes.size());
  return bytes;
}

inline Bytes WordChunk(uint32_t id, std::initializer_list<uint32_t> words) { return Chunk(id, {}, {Words(words)}); }

inline Bytes ListChunk(uint32_t id, std::vector<Bytes> items) {
  // The count is taken before the insertion, so the tag itself is not counted.
  items.insert(items.begin(), Words({0xDDDDDDDD, static_cast<uint32_t>(items.size())}));
  items.push_back(Words({0xEEEEEEEE}));
  return Chunk(id, {}, items);
}

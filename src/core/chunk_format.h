#pragma once

#include <cstddef>
#include <cstdint>

// A chunk file is one chunk, whose content may hold further chunks:
//
//   Start, size, id, 0, has name, [name length, name with its zero], padding, HeaderEnd, content, padding, End
//
// The size counts the whole chunk, and padding fills up to four bytes from the chunk's own start. A compressed file is
// Compressed, plain length, packed length, and a zlib stream of the root chunk without its last padding and End.
enum class ChunkTag : uint32_t {
  Start = 0xAAAAAAAA,
  HeaderEnd = 0xBBBBBBBB,
  End = 0xCCCCCCCC,
  Integer = 0xDDDDDDDD,
  EndOfList = 0xEEEEEEEE,
  Compressed = 0xFFFFFFFF,
};

// A chunk without name or content.
constexpr size_t kSmallestChunk = 28;

// What a compressed file may inflate to. Without a limit, a few megabytes from a peer could ask for gigabytes.
constexpr size_t kMaxPlainSize = size_t{128} << 20;

constexpr size_t ChunkPadding(size_t bytesSoFar) { return (4 - bytesSoFar % 4) % 4; }

#pragma once

#include <cstddef>
#include <cstdint>

// A stream is a run of frames, told apart by their first 16 bits:
//   message     its total length, then its arguments
//   blob        marker, 32-bit total length, raw bytes
//   compressed  marker, 32-bit total length, 32-bit inflated length, a zlib stream that holds further frames
constexpr uint16_t kBlobMarker = 0xFFFE;
constexpr uint16_t kCompressedMarker = 0xFFFF;
constexpr size_t kBlobHeaderSize = 6;
constexpr size_t kCompressedHeaderSize = 10;

constexpr size_t kMaxMessageLength = 0x4000;
constexpr size_t kMaxDatagramLength = 0x4000;
// A connection holds fewer unparsed bytes than this, so every frame is shorter too.
constexpr size_t kPendingLimit = 0xC80000;

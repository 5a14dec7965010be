/*
 * Turns the bytes of a TGA file into 32-bit pixels. DecodeTga reads the header, then the palette
 * if the depth is 8, and then the pixels, all through one reader whose position each step moves
 * on. It settles how much data is really there before it touches the picture.
 */
#include "graphics/pictures/tga_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/color.h"

namespace {

// Up to this size a header is believed without its data.
constexpr size_t kSmallPicture = size_t{512} * 512;

using Palette = std::array<uint32_t, 256>;

uint32_t From24Bits(const uint8_t* bytes) { return MakeColor(bytes[2], bytes[1], bytes[0]); }

// Moves each 5-bit channel to the top of its byte and ignores the word's highest bit. The full
// value 31 becomes 248, not 255.
uint32_t From16Bits(const uint8_t* bytes) {
  const int word = bytes[0] | bytes[1] << 8;
  return MakeColor(word >> 7 & 0xF8, word >> 2 & 0xF8, word << 3 & 0xF8);
}

Palette ReadPalette(ByteReader& reader) {
  Palette palette = {};
  const ByteView bytes = reader.Take(palette.size() * 3);
  // Colours that the file is too short to hold stay 0.
  for (size_t i = 0; i < bytes.size() / 3; ++i) palette[i] = From24Bits(&bytes[i * 3]);
  return palette;
}

}  // namespace

std::optional<TgaHeader> ReadTgaHeader(ByteReader& reader) {
  const auto header = reader.Read<TgaHeader>();
  reader.Skip(header.identificationLength);
  if (reader.Failed()) return std::nullopt;
  return header;
}

bool DecodeTga(ByteView file, Picture& picture) {
  ByteReader reader(file);
  const std::optional<TgaHeader> header = ReadTgaHeader(reader);
  if (!header) return false;
  const int depth = header->depth;
  const Palette palette = depth == 8 ? ReadPalette(reader) : Palette{};

  const size_t promised = size_t{header->width} * header->height;
  const size_t pixelSize = depth % 8 == 0 && depth <= 32 ? depth / 8 : 0;
  // A 100 x 100 picture of 24 bits with 3000 bytes left has 1000 of its 10000 pixels present.
  const size_t present = pixelSize == 0 ? 0 : std::min(promised, reader.Remaining() / pixelSize);
  if (promised == 0 || (present < promised && promised > kSmallPicture)) return false;

  picture.width = header->width;
  picture.height = header->height;
  // Resizing keeps the old pixels and adds zeros, and that is what shows wherever the file has no
  // data.
  picture.pixels.resize(promised);
  const uint8_t* bytes = reader.Take(static_cast<int64_t>(present * pixelSize)).data();
  for (size_t i = 0; i < present; ++i, bytes += pixelSize) {
    uint32_t& pixel = picture.pixels[i];
    if (depth == 32) {
      // The file's order of blue, green, red and alpha is 0xAARRGGBB in little-endian memory.
      std::memcpy(&pixel, bytes, sizeof pixel);
    } else {
      pixel = depth == 24 ? From24Bits(bytes) : depth == 16 ? From16Bits(bytes) : palette[*bytes];
    }
  }
  return true;
}

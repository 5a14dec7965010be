/*
 * Packs four 8-bit channels into one integer, takes them apart again, and multiplies two colours.
 */
#pragma once

#include <cstdint>

// Colours are 0xAARRGGBB.
constexpr uint32_t MakeColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
  // Alpha is widened first, because 255 shifted by 24 does not fit a signed int.
  return uint32_t{alpha} << 24 | uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}

constexpr uint8_t AlphaOf(uint32_t color) { return color >> 24; }
constexpr uint8_t RedOf(uint32_t color) { return color >> 16 & 0xFF; }
constexpr uint8_t GreenOf(uint32_t color) { return color >> 8 & 0xFF; }
constexpr uint8_t BlueOf(uint32_t color) { return color & 0xFF; }

// Channel by channel, so that white changes nothing.
constexpr uint32_t ColorModulate(uint32_t a, uint32_t b) {
  // Division rounds down: 128 with 128 gives 16384 / 255 = 64.
  return MakeColor(RedOf(a) * RedOf(b) / 255, GreenOf(a) * GreenOf(b) / 255, BlueOf(a) * BlueOf(b) / 255,
                   AlphaOf(a) * AlphaOf(b) / 255);
}

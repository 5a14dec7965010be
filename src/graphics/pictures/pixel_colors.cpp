/*
 * Changes the colours of 32-bit pixels in place, either by tinting them or by packing them into 16
 * bits. RecolorPixels takes its tints from HlsToRgb and must run before ConvertPixels, which
 * leaves 16-bit words where the 32-bit pixels were.
 */
#include "graphics/pictures/pixel_colors.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/color.h"
#include "core/numbers.h"
#include "graphics/texture_desc.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000;

// Keeps the highest bits of each channel. In 5-6-5, 0xFF804020 becomes 16, 16 and 4, packed as
// 0x8204.
uint16_t To16Bits(uint32_t pixel, PictureFormat format) {
  const int a = AlphaOf(pixel), r = RedOf(pixel), g = GreenOf(pixel), b = BlueOf(pixel);
  if (format == PictureFormat::Argb4444) return a >> 4 << 12 | r >> 4 << 8 | g >> 4 << 4 | b >> 4;
  if (format == PictureFormat::Argb1555) return a >> 7 << 15 | r >> 3 << 10 | g >> 3 << 5 | b >> 3;
  return r >> 3 << 11 | g >> 2 << 5 | b >> 3;
}

uint8_t ToChannel(float value) { return RoundToInt(255 * std::clamp(value, 0.0f, 1.0f)); }

}  // namespace

void ConvertPixels(std::span<uint32_t> pixels, PictureFormat format) {
  if (format == PictureFormat::Argb8888) return;
  const std::span<std::byte> packed = std::as_writable_bytes(pixels);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint16_t word = To16Bits(pixels[i], format);
    // Word i lands in pixel i / 2, which has been read by then, so packing in place overwrites
    // nothing that is still needed.
    std::memcpy(&packed[i * sizeof word], &word, sizeof word);
  }
}

uint32_t HlsToRgb(float hue, float lightness, float saturation) {
  lightness = std::min(lightness, 1.0f);
  const float most = lightness <= 0.5f ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
  // RecolorPixels can ask for a lightness below 0, which ends here.
  if (most <= 0) return kBlack;
  const float least = 2 * lightness - most;
  const float turn = hue / 60;
  const int sector = ToInt(turn);
  const float change = (most - least) * (turn - static_cast<float>(sector));

  const uint8_t high = ToChannel(most);
  const uint8_t low = ToChannel(least);
  const uint8_t falling = ToChannel(most - change);
  const uint8_t rising = ToChannel(least + change);
  // One entry for each 60 degrees of hue. Hue 120 at lightness 0.5 and saturation 1 gives sector 2
  // with no change, so red 0, green 255 and blue 0.
  const std::array sectors = {MakeColor(high, rising, low), MakeColor(falling, high, low),
                              MakeColor(low, high, rising), MakeColor(low, falling, high),
                              MakeColor(rising, low, high), MakeColor(high, low, falling)};
  return IsIndexOf(sector, sectors) ? sectors[sector] : kBlack;
}

void RecolorPixels(std::span<uint32_t> pixels, const Recolor& recolor) {
  if (recolor.hue == Recolor::kNone) return;
  std::array<uint32_t, 256> byBlue = {};
  // A negative hue other than kNone skips the loop, so the table stays zero and the pixels turn
  // black with their alpha kept.
  for (size_t blue = 0; recolor.hue >= 0 && blue < byBlue.size(); ++blue) {
    const float lightness = recolor.lightness + static_cast<float>(blue) / 255 - 0.5f;
    byBlue[blue] = HlsToRgb(recolor.hue, lightness, recolor.saturation) & ~kBlack;
  }
  for (uint32_t& pixel : pixels) pixel = (pixel & kBlack) | byBlue[BlueOf(pixel)];
}

#pragma once

#include <cstdint>
#include <span>

struct Recolor;

// The loader's codes, which number the 16-bit formats otherwise than TextureFormat does.
enum class PictureFormat : uint32_t { Argb8888 = 1, Argb4444 = 4, Argb1555 = 8, Rgb565 = 16 };

// 16-bit pixels end up packed at the start.
void ConvertPixels(std::span<uint32_t> pixels, PictureFormat format);

// The hue is in degrees, below 360; the others go from 0 to 1. Always opaque.
uint32_t HlsToRgb(float hue, float lightness, float saturation);
void RecolorPixels(std::span<uint32_t> pixels, const Recolor& recolor);

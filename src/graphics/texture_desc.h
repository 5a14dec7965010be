#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kNoSlot = -1;

enum class TextureFormat : uint32_t {
  Argb8888 = 1,
  Rgb565 = 4,
  Argb1555 = 8,
  Argb4444 = 16,
  Dxt1 = 2048,
  Dxt1Alpha = 4096,
  Dxt5 = 8192,
};

constexpr uint32_t kTextureMipChain = 0x1;
constexpr uint32_t kTextureLevelPictures = 0x2;  // the mip levels come from pictures of their own
constexpr uint32_t kTextureCube = 0x200;
constexpr uint32_t kTextureHalvingsMask = 0x70000;
constexpr uint32_t kTextureNoMirror = 0x100000;
constexpr uint32_t kTextureSystemMemory = 0x200000;
constexpr uint32_t kTextureRenderTarget = 0x800000;
constexpr uint32_t kTextureDither = 0x2000000;

// The flag bits that ask for the picture to be halved so many times.
constexpr uint32_t TextureHalvings(int count) { return static_cast<uint32_t>(count) << 16 & kTextureHalvingsMask; }

// Tints a picture whose blue channel holds its shading.
struct Recolor {
  static constexpr float kNone = -1;

  float hue = kNone;  // degrees
  float lightness = kNone;
  float saturation = kNone;
};

// A texture and the pictures it is made from. The first row of a picture's file lies at v = 0.
struct TextureDesc {
  static constexpr int kLayerCount = 6;

  void Init() { *this = {}; }
  int Halvings() const { return static_cast<int>((flags & kTextureHalvingsMask) / TextureHalvings(1)); }

  TextureFormat format = TextureFormat::Argb8888;
  uint32_t flags = 0;
  int width = 0;  // on the device
  int height = 0;
  int pictureWidth = 0;  // as loaded; the size to make when there is no picture
  int pictureHeight = 0;
  int slot = kNoSlot;
  int levelCount = 0;
  int levelPictureCount = 0;  // how many of the names are mip levels
  // The main picture, then the other five cube faces or the mip levels. None: the texture is made empty.
  std::vector<std::string> names;
  // From entry 1 up to the first empty one, these are laid over the main picture.
  std::array<std::string, kLayerCount> layerNames;
  // For the main picture, then for each layer.
  std::array<Recolor, kLayerCount> recolors;
};

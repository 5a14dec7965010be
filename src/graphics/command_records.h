#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/paths.h"
#include "graphics/material_state.h"
#include "graphics/texture_desc.h"

// The small records that display commands take.

constexpr uint32_t kFogLinear = 1;
constexpr uint32_t kFogExponential = 2;
constexpr uint32_t kFogPerPixel = 4;
constexpr uint32_t kFogPerVertex = 8;
constexpr uint32_t kFogByRange = 0x10;  // per vertex only: by distance instead of depth

struct FogParams {
  void Init() { *this = {}; }

  uint32_t color = 0xFFAAAAAA;
  uint32_t mode = kFogLinear | kFogPerPixel;
  float start = 10;
  float end = 500;
  float density = 0.4f;
};

constexpr uint32_t kClearColor = 1;
constexpr uint32_t kClearDepth = 2;
constexpr uint32_t kClearStencil = 4;

struct ClearParams {
  uint32_t color = 0;
  float depth = 1;
  float stencil = 0;
  uint32_t buffers = kClearColor | kClearDepth;
};

// For SetClipping; 0 is off.
inline constexpr uint32_t kClippingOn = 64;

// Counted from the top left of the picture that was loaded last.
struct PixelRecord {
  const TextureDesc* texture = nullptr;
  int x = 0;
  int y = 0;
  uint32_t color = 0;
};

// The material is copied. Its textures' records must live until another is set.
struct CursorRecord {
  const MaterialState* material = nullptr;
  int x = 0;
  int y = 0;
};

// The texture must outlive the video.
struct VideoRecord {
  double position = 0;  // seconds
  bool ended = false;
  const TextureDesc* texture = nullptr;
  std::string fileName;
};

struct StageModeRecord {
  int stage = 0;
  uint32_t colorMode = kStageTextureAlone;
  uint32_t alphaMode = kStageTextureAlone;
};

struct ShaderConstants {
  int firstRegister = 0;
  std::span<const float> values;  // four to a register
};

struct DebugTextRecord {
  float x = 0;
  float y = 0;
  uint32_t color = 0xFFFFFFFF;
  std::string text;
};

struct ScreenshotRecord {
  std::string fileName;
  PathOrigin origin = PathOrigin::BaseDirectory;
};

struct RenderTextureRecord {
  std::string fileName;
  PathOrigin origin = PathOrigin::BaseDirectory;
  int slot = kNoSlot;
};

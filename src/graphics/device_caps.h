#pragma once

#include <array>
#include <cstdint>
#include <string>

// What the device can do. The sets are made of the codes in texture_desc.h and material_state.h.
struct DeviceCaps {
  int adapter = 0;  // the caller's question
  bool hardwareTransform = false;
  int textureStages = 0;
  uint32_t textureFormats = 0;
  uint32_t stageFeatures = 0;
  int maxAnisotropy = 0;
  uint32_t blendModes = 0;
  uint32_t stageOperations = 0;
  uint32_t cullModes = 0;
  uint32_t fillModes = 0;
  uint32_t depthModes = 0;
  uint32_t depthCompares = 0;
  uint32_t clipping = 0;
  bool renderTargets = false;
};

// A display mode is one bit: this one in 16-bit colour, the next higher in 32.
struct DisplayMode {
  uint32_t bit;
  int width;
  int height;
};

inline constexpr std::array<DisplayMode, 6> kDisplayModes = {
    {{0x1, 640, 480}, {0x4, 800, 600}, {0x10, 1024, 768}, {0x40, 1280, 960}, {0x100, 1280, 1024}, {0x400, 1600, 1200}}};

constexpr uint32_t kAdapterRasterizes = 1;
constexpr uint32_t kAdapterTransforms = 2;

struct AdapterInfo {
  int adapter = 0;  // the caller's question
  uint32_t displayModes = 0;
  std::array<uint16_t, 4> driverVersion = {};
  uint32_t vendorId = 0;
  uint32_t deviceId = 0;
  uint32_t subsystemId = 0;
  uint32_t revision = 0;
  std::array<uint32_t, 4> guid = {};  // the same from run to run
  uint32_t flags = 0;
  std::string driverName;
  std::string deviceName;
  std::string description;
};

struct PcEvaluation {
  int vertexRate = 0;       // thousands a second; measured only without hardware transform
  float textureMemory = 0;  // MiB
  bool hardwareTransform = false;
};

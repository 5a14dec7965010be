#pragma once

#include <array>
#include <cstdint>
#include <string>

struct TextureDesc;

enum class FillMode : uint32_t { Solid = 1, Wireframe = 2, SolidB = 4 };
// Names the faces that are left out.
enum class CullMode : uint32_t { CounterClockwise = 1, Clockwise = 2, None = 4 };

enum class BlendMode : uint32_t {
  Modulate = 1,
  Add = 2,
  Opaque = 4,
  Alpha = 8,
  AddAlpha = 16,
  ModulateTwice = 32,
  Inverse = 64,
  InverseAdd = 128,
};

enum class DepthMode : uint32_t { TestAndWrite = 1, TestOnly = 2, WriteOnly = 4, Off = 8 };
enum class DepthCompare : uint32_t {
  Less = 1,
  LessOrEqual = 2,
  Equal = 4,
  GreaterOrEqual = 8,
  Greater = 16,
  Always = 32,
  Never = 64,
};

constexpr uint32_t kDepthModeValid = 1;
constexpr uint32_t kDepthCompareValid = 2;

struct DepthState {
  uint32_t valid = kDepthModeValid | kDepthCompareValid;
  DepthMode mode = DepthMode::Off;
  DepthCompare compare = DepthCompare::LessOrEqual;
};

// A stage-mode word is one operation and its arguments. An argument that the word does not name stays as it was.
constexpr uint32_t kStageTexture = 0x1;  // the first argument
constexpr uint32_t kStageFactor = 0x2;   // these three choose the second
constexpr uint32_t kStageDiffuse = 0x4;
constexpr uint32_t kStageCurrent = 0x8;
constexpr uint32_t kStageComplement = 0x40000000;  // of the texture's or the current alpha
constexpr uint32_t kStageSelect = 16;              // the texture when the word names it, else the second argument
constexpr uint32_t kStageAdd = 32;
constexpr uint32_t kStageAddSmooth = 64;
constexpr uint32_t kStageModulate = 128;
constexpr uint32_t kStageModulateTwice = 256;
constexpr uint32_t kStageBlendTextureAlpha = 512;
constexpr uint32_t kStageBlendDiffuseAlpha = 1024;
constexpr uint32_t kStageBlendFactorAlpha = 2048;
constexpr uint32_t kStageBlendCurrentAlpha = 4096;
constexpr uint32_t kStageDisabled = 8192;
constexpr uint32_t kStageTextureAlone = kStageSelect | kStageTexture;

// A stage's option bits, which are also the stage features of DeviceCaps.
constexpr uint32_t kOptionMipMaps = 0x1;  // a feature only
constexpr uint32_t kOptionMipLinear = 0x8;
constexpr uint32_t kOptionLodBias = 0x10;
constexpr uint32_t kOptionLinear = 0x40;
constexpr uint32_t kOptionCube = 0x200;  // a feature only
constexpr uint32_t kOptionWrapU = 0x400;
constexpr uint32_t kOptionWrapV = 0x800;
constexpr uint32_t kOptionFromNormal = 0x1000;  // these three generate the coordinates, in camera space
constexpr uint32_t kOptionFromPosition = 0x2000;
constexpr uint32_t kOptionFromReflection = 0x4000;
constexpr uint32_t kOptionAnisotropic = 0x400000;
constexpr uint32_t kOptionIndependentUv = 0x1000000;  // a feature only

constexpr int kMaxTextureStages = 2;

struct TextureStage {
  uint32_t colorMode = kStageTextureAlone;
  uint32_t alphaMode = kStageTextureAlone;
  uint32_t options = 0;
  float lodBias = 0;
  const TextureDesc* texture = nullptr;  // its slot is read each time the stage is applied
  int deviceStage = 0;
  int textureIndex = 0;  // for the owner's use
};

struct PixelShaderDesc {
  uint32_t handle = 0;
  std::string fileName;
};

constexpr uint32_t kAlphaTestOn = 0x20;

// The whole render state of a draw.
struct MaterialState {
  void Init() { Reset(); }
  void Reset() { *this = {}; }

  std::array<TextureStage, kMaxTextureStages> stages = {{{.deviceStage = 0}, {.deviceStage = 1}}};
  uint32_t textureFactor = 0xFFFFFFFF;
  uint32_t alphaRef = 0;  // the alpha test passes what is greater
  BlendMode blendMode = BlendMode::Opaque;
  DepthState depth;
  CullMode cullMode = CullMode::CounterClockwise;
  const PixelShaderDesc* pixelShader = nullptr;
  uint32_t alphaTest = 0;
  int stageCount = 0;
};

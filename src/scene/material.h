#pragma once

#include <array>
#include <string>
#include <vector>

struct MshTexture {
  // Plain textures have none.
  std::string name;
  // As the scene file gives them, and as they are to be opened. The two differ for names relative to the scene file.
  std::vector<std::string> frameNames;
  std::vector<std::string> frameFiles;
  // The frames are the six faces.
  bool cube = false;

  int FrameCount() const { return static_cast<int>(frameFiles.size()); }

  bool operator==(const MshTexture&) const = default;
};

enum class MshMaterialType {
  Opaque,
  OpaqueB,
  CutOut,
  AlphaBlend,
  AdditiveAlpha,
  Modulate,
  Add,
  ModulateTwice,
  Inverse,
  InverseAdd,
};

enum class MshStageInput { Factor, Texture, FactorB, Diffuse, Current };

enum class MshStageOperation {
  Disabled,
  Select,
  Add,
  AddSmooth,
  Modulate,
  ModulateTwice,
  BlendByTextureAlpha,
  BlendByDiffuseAlpha,
  BlendByFactorAlpha,
  BlendByCurrentAlpha,
};

// Where the second stage takes its texture coordinates from.
enum class MshStageCoordinates { Vertex, Position, Normal, Reflection };

struct MshTextureStage {
  // An index that names no texture leaves the stage untextured.
  int textureIndex = 0;
  MshStageInput input1 = MshStageInput::Texture;
  MshStageInput input2 = MshStageInput::Current;
  MshStageOperation operation = MshStageOperation::Disabled;
  // Whether the texture repeats along u and along v.
  bool flagU = false;
  bool flagV = false;
  MshStageCoordinates extra = MshStageCoordinates::Vertex;

  bool operator==(const MshTextureStage&) const = default;
};

struct MshMaterial {
  static constexpr int kMaxStages = 3;

  std::string name;
  MshMaterialType type = MshMaterialType::Opaque;
  int stageCount = 1;
  std::array<MshTextureStage, kMaxStages> stages = {MshTextureStage{.input2 = MshStageInput::Diffuse}};

  bool IsBlended() const { return type >= MshMaterialType::AlphaBlend && type <= MshMaterialType::InverseAdd; }

  bool operator==(const MshMaterial&) const = default;
};

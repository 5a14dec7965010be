#pragma once

#include <deque>
#include <vector>

#include "core/memory_block.h"
#include "race/view/clip_tables.h"
#include "race/view/horse_looks.h"
#include "race/view/race_assets.h"

class HorseAnimation;

// One runner as it is to be drawn.
struct RunnerPose {
  int index = 0;
  const Matrix4& placement;
  const HorseAnimation& animation;
  float wheelAngle = 0;
};

// The meshes that all runners of a race share, and the textures that each has of its own.
class HorseModels : public Mem_CBlock {
 public:
  // A sphere that holds any runner, about the point this high above its origin.
  static constexpr float kRadius = 3.0f;
  static constexpr float kCentreHeight = 1.2f;

  // The lights must outlive it.
  HorseModels(GraphicsMultiAPI& driver, const RaceSetup& setup, LightSet& lights);

  // For the next runner.
  void LoadTextures(HorseLooks looks);
  void SetRenderQuality(TextureFilter filter);
  const ClipTables& Clips() const { return clips_; }

  // The projected size is that of the sphere above, and chooses the levels of detail.
  void Draw(const RunnerPose& pose, float projectedSize);

 private:
  // A stage that shows each runner's own texture.
  struct DressedStage {
    TextureStage* stage = nullptr;
    const TextureDesc* meshTexture = nullptr;
    RunnerPicture picture = kCoat;
  };

  void LoadMesh(const std::string& path, const RaceSetup& setup, LightSet& lights);
  void DrawPart(int mesh, int clip, float time, const Matrix4& placement, float projectedSize);

  GraphicsMultiAPI& driver_;
  uint32_t textureFlags_;
  ClipTables clips_;
  // Those of the channels that the race has, and after a sulky its wheel.
  std::vector<BlockPtr<MshRenderScene>> meshes_;
  std::vector<DressedStage> dressedStages_;
  // Runner after runner.
  std::deque<RaceTexture> textures_;
};

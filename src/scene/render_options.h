#pragma once

#include "graphics/display_list.h"
#include "graphics/material_state.h"
#include "scene/scene_loader.h"

// Follows the uploading and releasing of a scene, which it must outlive.
class MshProgress : public DisplayCallback {
 public:
  // Announces one more step; a resource takes one to upload and one to release.
  virtual void AddStep() = 0;
  virtual void Step() = 0;
  // The scene has been built and uploaded.
  virtual void Finish() = 0;

 private:
  void Call() final { Step(); }
};

inline void AddProgressStep(DisplayList& list, MshProgress* progress) {
  if (!progress) return;
  progress->AddStep();
  list.Add(progress->Node());
}

// How a scene is made drawable.
struct MshRenderOptions {
  static constexpr int kFullSizeTextures = 3;

  // 16 chooses 16-bit textures.
  int colorDepth = 32;
  // 0, 1 and 2 halve the pictures three times, twice and once.
  int textureReduction = kFullSizeTextures;
  // Without, the parts are drawn with whatever material the owner has set.
  bool useMaterialStates = true;
  // In a scene without objects, the flat meshes are the frames of one object instead of an object each.
  bool animatedImport = false;
  // Without, the owner runs the upload and release lists.
  bool uploadNow = true;
  MshProgress* progress = nullptr;
  bool multiStage = true;
  bool fullMip = true;
  // Of kOptionLinear, kOptionMipLinear and kOptionAnisotropic.
  uint32_t stageOptions = kOptionLinear | kOptionMipLinear;
  MshTextureDirectory textureDirectory = MshTextureDirectory::SceneDirectory;
  // Blended parts are drawn back to front.
  bool sort = true;
  bool merge = false;
};

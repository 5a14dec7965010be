#pragma once

#include "core/memory_block.h"
#include "scene/camera.h"
#include "scene/render_scene.h"

// A render scene in a memory block of its own. Whatever the options say, it has material states, an object for each
// flat mesh, is not merged, and is uploaded at once.
class MshSceneBlock {
 public:
  MshSceneBlock(std::string_view fileName, GraphicsMultiAPI& driver, size_t blockSize, MshRenderOptions options = {});

  MshRenderScene& Scene() { return *scene_; }
  void UnlightLevelZero();

 private:
  Mem_CBlock block_;
  BlockPtr<MshRenderScene> scene_;
};

// A scene and the camera that shows it. Its textures always have their mip levels.
class MshCameraScene {
 public:
  MshCameraScene(std::string_view fileName, GraphicsMultiAPI& driver, MshRenderOptions options = {});

  MshCamera& Camera() { return *camera_; }
  MshSceneBlock& Block() { return *scene_; }
  // Makes the camera's chain draw the first level of each object in view.
  void Cull();

 private:
  Mem_CBlock block_;
  BlockPtr<MshCamera> camera_;
  BlockPtr<MshSceneBlock> scene_;
};

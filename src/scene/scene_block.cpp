/*
 * Keeps a render scene in its own memory block and pairs it with a camera that draws what it sees.
 * MshCameraScene creates the camera first and then an MshSceneBlock, which overrides some options
 * before it creates the render scene. Cull relinks the camera's chain through the objects in view,
 * so the chain stays as it is until the next call.
 */
#include "scene/scene_block.h"

namespace {

constexpr size_t kCameraBlockSize = 2 << 20;
constexpr size_t kSceneBlockSize = 10 << 20;
constexpr float kAspect = 4.0f / 3;
constexpr float kNearPlane = 1;
constexpr float kFarPlane = 1300;

}  // namespace

MshSceneBlock::MshSceneBlock(std::string_view fileName, GraphicsMultiAPI& driver, size_t blockSize,
                             MshRenderOptions options)
    : block_(fileName, blockSize, BlockKind::Heap) {
  options.useMaterialStates = options.uploadNow = true;
  options.animatedImport = options.merge = false;
  scene_ = block_.Create<MshRenderScene>(driver, fileName, options);
}

void MshSceneBlock::UnlightLevelZero() {
  for (MshRenderObject& object : scene_->Objects()) {
    if (object.lods.empty()) continue;
    for (MshRenderMesh& mesh : object.lods.front().meshes) mesh.lightState.lightSet = &scene_->Lights().unlit;
  }
}

MshCameraScene::MshCameraScene(std::string_view fileName, GraphicsMultiAPI& driver, MshRenderOptions options)
    : block_("3D Scene Block", kCameraBlockSize),
      camera_(block_.Create<MshCamera>(kMshDefaultFieldOfView, kAspect, kNearPlane, kFarPlane)) {
  options.fullMip = true;
  options.textureDirectory = MshTextureDirectory::SceneDirectory;
  scene_ = block_.Create<MshSceneBlock>(fileName, driver, kSceneBlockSize, options);
}

void MshCameraScene::Cull() {
  // The objects are hung behind the camera's tail, so the camera's own nodes come first in the
  // chain.
  DisplayNode* last = camera_->GetChainTail();
  for (MshRenderObject& object : scene_->Scene().Objects()) {
    if (object.lods.empty()) continue;
    MshRenderLod& level = object.lods.front();
    if (!camera_->SphereInFrustum(level.centre, level.radius)) continue;
    last->next = level.Chain();
    last = level.GetChainTail();
  }
  // Cuts a link left over from an earlier call. With nothing in view the chain ends at the camera.
  last->next = nullptr;
}

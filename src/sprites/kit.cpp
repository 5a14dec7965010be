/*
 * Loads a mesh file into a render scene and counts who needs it on the device. LoadScene must
 * succeed before the other scene calls, since they use the scene unchecked. It uploads nothing;
 * the first Acquire sends geometry and then textures, and the last Release takes both back.
 * Derived kits replace only the geometry half.
 */
#include "sprites/kit.h"

#include "core/numbers.h"
#include "graphics/graphics_multi_api.h"
#include "scene/render_scene.h"
#include "sprites/menu_engine.h"

void SetMainPicture(TextureDesc& texture, std::string_view file) {
  if (texture.names.empty()) texture.names.emplace_back();
  texture.names[0] = file;
}

Kit::Kit(MenuEngine& engine, int slot) : engine_(engine), slot_(slot) {}

Kit::~Kit() = default;

bool Kit::LoadScene(std::string_view file, bool merge) {
  const MshRenderOptions options = {.colorDepth = engine_.Settings().colorDepth,
                                    .uploadNow = false,
                                    .multiStage = engine_.Settings().multiStage,
                                    .merge = merge};
  MshScene scene;
  if (!MshLoadScene(scene, file, {}, options.textureDirectory)) return false;
  scene_ = engine_.Block().Create<MshRenderScene>(engine_.Renderer(), std::move(scene), options);
  // The wrappers refer to the scene's own descriptors, and a deque that only grows at its end
  // never moves them, so pointers from GetTexture stay good.
  for (TextureDesc& texture : scene_->MaterialStates().Textures()) textures_.emplace_back(texture);
  return true;
}

int Kit::Acquire() {
  if (references_ == 0) {
    UploadGeometry();
    engine_.Renderer().Run(scene_->MaterialStates().UploadList());
  }
  return ++references_;
}

int Kit::Release() {
  if (references_ == 1) {
    // The video plays into one of these textures, so it has to close before they are released.
    engine_.CloseVideoOf(*this);
    ReleaseGeometry();
    engine_.Renderer().Run(scene_->MaterialStates().ReleaseList());
  }
  // A release at count 0 skips the block above and stays at 0.
  references_ = std::max(references_ - 1, 0);
  return references_;
}

void Kit::UploadGeometry() { engine_.Renderer().Run(scene_->UploadList()); }

void Kit::ReleaseGeometry() { engine_.Renderer().Run(scene_->ReleaseList()); }

void Kit::Animate(float seconds) { scene_->AnimateFrames(seconds); }

KitTexture* Kit::GetTexture(int index) { return IsIndexOf(index, textures_) ? &textures_[index] : nullptr; }

bool Kit::Owns(const TextureDesc* texture) const {
  return std::any_of(textures_.begin(), textures_.end(), [&](const KitTexture& own) { return &own.desc == texture; });
}

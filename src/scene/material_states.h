#pragma once

#include <span>
#include <vector>

#include "graphics/texture_desc.h"
#include "scene/render_options.h"

struct DeviceCaps;

// The device's records for the textures and materials of a scene, in the scene's order. Owners may change them: a
// material at any time, a texture before it is uploaded.
class MshMaterialStates {
 public:
  MshMaterialStates(const MshScene& scene, const DeviceCaps& caps, const MshRenderOptions& options);

  std::span<TextureDesc> Textures() { return textures_; }
  std::span<MaterialState> Materials() { return materials_; }
  // Opaque and untextured, for a part whose material the scene lacks.
  MaterialState& StandIn() { return standIn_; }

  const DisplayList& UploadList() const { return uploadList_; }
  const DisplayList& ReleaseList() const { return releaseList_; }

 private:
  MaterialState MakeState(const MshMaterial& material, const DeviceCaps& caps, const MshRenderOptions& options);

  std::vector<TextureDesc> textures_;
  std::vector<MaterialState> materials_;
  MaterialState standIn_;
  DisplayList uploadList_;
  DisplayList releaseList_;
};

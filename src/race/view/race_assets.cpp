/*
 * Gathers what the race's views share for loading and drawing: picture checks, render options from
 * the race setup, texture filters, object lookup, drawing a single object and a texture tied to an
 * object's life. An index that FindObject returns can go straight to DrawObject, even when it is
 * -1. RaceTexture asks IsPictureAvailable first and sends the device no command if that fails.
 */
#include "race/view/race_assets.h"

#include "core/log.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "graphics/graphics_multi_api.h"
#include "platform/files.h"
#include "race/simulation/race_setup.h"
#include "scene/object_instance.h"

namespace {

// Blended and alpha-tested materials get trilinear even when anisotropic is asked for. A filter
// that is not listed gives 0, which leaves no filtering bit set.
uint32_t FilterOptions(TextureFilter filter, const MaterialState& material) {
  constexpr uint32_t kTrilinear = kOptionLinear | kOptionMipLinear;
  const bool transparent = material.blendMode != BlendMode::Opaque || material.alphaTest;
  switch (filter) {
    case TextureFilter::Bilinear: return kOptionLinear;
    case TextureFilter::Trilinear: return kTrilinear;
    case TextureFilter::Anisotropic: return transparent ? kTrilinear : kOptionLinear | kOptionAnisotropic;
  }
  return 0;
}

}  // namespace

bool IsPictureAvailable(const std::string& name) {
  const auto existsAs = [&](const char* extension) { return platform::FileExists(ReplaceExtension(name, extension)); };
  // The path test comes first, so the disk is not asked about a name that fails it.
  if (IsContainedPath(name) && (existsAs("tga") || existsAs("ztz"))) return true;
  LogPrintf("Picture not found : %s\n", name.c_str());
  return false;
}

MshRenderOptions WorldRenderOptions(const RaceSetup& setup) {
  return {.colorDepth = setup.textureDepth, .textureReduction = setup.worldTextureDetail};
}

MshRenderOptions HorseRenderOptions(const RaceSetup& setup) {
  return {.colorDepth = setup.textureDepth, .textureReduction = setup.horseTextureDetail};
}

void SetTextureFilter(MshRenderScene& scene, TextureFilter filter) {
  for (MaterialState& material : scene.MaterialStates().Materials()) {
    for (TextureStage& stage : material.stages) {
      // The old bits must go first, or a change from anisotropic to bilinear would leave both set.
      // Other options are kept.
      stage.options &= ~(kOptionLinear | kOptionMipLinear | kOptionAnisotropic);
      stage.options |= FilterOptions(filter, material);
    }
  }
}

int FindObject(const MshRenderScene& scene, std::string_view name) {
  const MshScene& source = scene.Scene();
  const int index = source.FindObjectIndex(name);
  if (index < 0 && !source.objects.empty()) {
    LogPrintf("Mesh file %s : %s not found\n", source.fileName.c_str(), std::string(name).c_str());
  }
  return index;
}

void DrawObject(GraphicsMultiAPI& driver, const MshCamera& camera, MshRenderScene& scene, int object,
                const Matrix4& placement) {
  if (!IsIndexOf(object, scene.Objects()) || scene.Objects()[object].lods.empty()) return;
  const MshRenderLod& finest = scene.Objects()[object].lods.front();
  MshObjectInstance instance(scene);
  instance.Play(object, 0);
  // The level's own placement applies first, then the caller's. The centre takes only the
  // caller's, and the radius is copied as it is, so the placement must not enlarge the object.
  instance.matrix = MatrixMultiplyAffine(finest.placement, placement);
  instance.centre = finest.centre * placement;
  instance.radius = finest.radius;
  if (instance.SelectLod(camera)) driver.ExecuteDisplayList(instance.Chain());
}

// The picture is looked up in desc_, because desc has been moved from by then. This relies on
// desc_ being declared before created_.
RaceTexture::RaceTexture(GraphicsMultiAPI& driver, TextureDesc desc)
    : driver_(driver), desc_(std::move(desc)), created_(!desc_.names.empty() && IsPictureAvailable(desc_.names[0])) {
  if (created_) driver_.SendCommand(DisplayCommand::CreateTexture, &desc_);
}

RaceTexture::~RaceTexture() {
  if (created_) driver_.SendCommand(DisplayCommand::ReleaseTexture, &desc_);
}

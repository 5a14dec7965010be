/*
 * Makes a mesh scene drawable and ties its device resources to the lifetime of one object. The
 * scene is first brought into the form of objects, then materials and lights are made from it, and
 * only then the render objects that point at all three. With uploadNow the constructor runs the
 * upload lists and the destructor the release lists; without it both are left to the owner. Once
 * the geometry is uploaded, the copies in memory can be dropped.
 */
#include "scene/render_scene.h"

#include <algorithm>
#include <unordered_map>

#include "core/log.h"
#include "graphics/graphics_multi_api.h"

namespace {

constexpr float kImportedFramesPerSecond = 24;
constexpr float kLightRange = 100;

// A source type other than Spot or Directional keeps the default type of Light. Position and
// direction are filled in only where the type uses them: a directional light gets no position, a
// point light no direction, a spot light both.
Light MakeLight(const MshLight& source) {
  Light light{.diffuse = source.diffuse,
              .ambient = source.ambient,
              .specular = source.specular,
              .range = kLightRange,
              .falloff = 1,
              .attenuation = {1, 0, 0}};
  if (source.type == MshLightType::Spot) light.type = LightType::Spot;
  if (source.type == MshLightType::Directional) light.type = LightType::Directional;
  if (light.type != LightType::Directional) light.position = source.position;
  if (light.type != LightType::Point) light.direction = source.direction;
  return light;
}

DeviceCaps CapsOf(GraphicsMultiAPI& driver) {
  DeviceCaps caps;
  driver.GetDeviceCaps(caps);
  return caps;
}

MshScene Loaded(std::string_view fileName, MshTextureDirectory textureDirectory) {
  MshScene scene;
  MshLoadScene(scene, fileName, {}, textureDirectory);
  return scene;
}

// Flat meshes are converted only when there are no objects; otherwise they stay as they are and
// are not drawn. Merging comes first but does nothing without objects, so it never blocks the
// conversion.
MshScene WithObjects(MshScene scene, const MshRenderOptions& options) {
  if (options.merge) scene.MergeIntoWorldObject();
  if (!scene.objects.empty()) return scene;
  if (options.animatedImport) {
    scene.BuildAnimatedObject("animation", "module", kImportedFramesPerSecond);
  } else {
    scene.BuildObjectPerMesh();
  }
  return scene;
}

}  // namespace

MshSceneLights::MshSceneLights(const MshScene& scene) {
  lit.count = std::min(static_cast<int>(scene.lights.size()), kMaxLights);
  for (int i = 0; i < lit.count; ++i) lit.lights[i] = MakeLight(scene.GetLight(i));
}

MshRenderScene::MshRenderScene(GraphicsMultiAPI& driver, std::string_view fileName, const MshRenderOptions& options)
    : MshRenderScene(driver, Loaded(fileName, options.textureDirectory), options) {}

// The initialisers follow the order of the members: materialStates_ needs the finished scene_ and
// caps_, and lights_ reads scene_ too.
MshRenderScene::MshRenderScene(GraphicsMultiAPI& driver, MshScene scene, const MshRenderOptions& options)
    : driver_(driver),
      caps_(CapsOf(driver)),
      scene_(WithObjects(std::move(scene), options)),
      materialStates_(scene_, caps_, options),
      lights_(scene_),
      uploaded_(options.uploadNow) {
  const MshRenderContext context{driver, options, caps_.hardwareTransform, materialStates_, lights_.lit};
  // The render objects keep references into scene_.objects, so that vector must not grow or shrink
  // after this loop.
  for (MshObject& source : scene_.objects) {
    const MshRenderObject& object = objects_.emplace_back(source, context);
    uploadList_.Add(object.uploadList.Run());
    releaseList_.Add(object.releaseList.Run());
  }
  ReportMissingMaterials();
  if (!uploaded_) return;

  driver.Run(uploadList_);
  driver.Run(materialStates_.UploadList());
  if (options.progress) options.progress->Finish();
  // Has to follow the uploads, which read these copies. Without hardware transform the primitives
  // lack kPrimitiveUpload and the copies stay.
  if (caps_.hardwareTransform) ReleaseMeshCopies(MshCopyRelease::KeepBlendedFaces);
}

MshRenderScene::~MshRenderScene() {
  if (!uploaded_) return;
  driver_.Run(releaseList_);
  driver_.Run(materialStates_.ReleaseList());
}

void MshRenderScene::ReportMissingMaterials() {
  int count = 0;
  for (MshRenderObject& object : objects_) {
    object.ForEachPart([&](const MshRenderPart& part) { count += part.material == &materialStates_.StandIn(); });
  }
  if (count > 0) LogPrintf("Mesh file %s lacks the materials of %d parts\n", scene_.fileName.c_str(), count);
}

// Works in two passes: first the primitives let go of their views, and the use of each part is
// noted under the address of its source, then the scene frees the storage. The other way round,
// the views would point at freed memory in between.
void MshRenderScene::ReleaseMeshCopies(MshCopyRelease release) {
  std::unordered_map<const MshMeshPart*, MshPartUse> uses;
  for (MshRenderObject& object : objects_) {
    object.ForEachPart([&](MshRenderPart& part) {
      RenderPrimitive& primitive = part.primitive;
      const bool onDevice = primitive.slot != kNoSlot;
      // A part without a slot still needs both copies. One on the device needs only its faces, and
      // only if it is transparent, since sorting reorders its indices.
      const MshPartUse use{.vertices = !onDevice, .faces = !onDevice || (primitive.flags & kPrimitiveTransparent)};
      if (!use.vertices) primitive.vertices = nullptr;
      if (!use.faces) primitive.indices = {};
      uses[&part.source] = use;
    });
  }
  scene_.ReleaseMeshCopies(release, [&](const MshMeshPart& part) { return uses[&part]; });
}

void MshRenderScene::ShareLights(LightSet& lights) {
  for (MshRenderObject& object : objects_) {
    object.ForEachMesh([&](MshRenderMesh& mesh) {
      mesh.lightState.lightSet = &lights;
      // The count is read now, so lights added to the set later are not switched on by this.
      std::fill_n(mesh.lightState.enabled.begin(), std::min(lights.count, kMaxLights), true);
    });
  }
}

// Sets every level, whichever is drawn. The nodes change in place, so chains linked elsewhere show
// the new frame the next time they run.
void MshRenderScene::AnimateFrames(float seconds) {
  for (MshRenderObject& object : objects_) {
    for (MshRenderLod& lod : object.lods) lod.SelectFrame(seconds);
  }
}

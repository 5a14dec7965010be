/*
 * Loads a racecourse's world and its sky, adjusts both to the weather, and draws them. The sun,
 * the unlit parts, the boards and the clouds are changed in the loaded data, before the render
 * scenes are built from it. For each frame Cull refills a display list from the levels of detail
 * it chose. Sky::Draw has to follow the world, since it relies on the depth that the world has
 * left.
 */
#include "race/view/course_scenery.h"

#include "core/color.h"
#include "core/log.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "graphics/graphics_multi_api.h"
#include "race/simulation/race_setup.h"
#include "scene/camera.h"
#include "scene/object_instance.h"

namespace {

constexpr float kSkyDistance = 10000.0f;
// Entry i is the number in the picture's name for the sky's texture i, so texture 2 takes
// nuageux_03 and texture 4 takes nuageux_02.
constexpr std::array kCloudPictures = {0, 1, 3, 4, 2};

Vector3 Grey(float level) { return {level, level, level}; }

// Where the sunshine is baked into the vertices, no light can take it away.
void DimUnlitParts(MshScene& scene, float daylight) {
  // Full daylight gives 255, which would change nothing, so the parts are left as they are; 0.6
  // gives 153.
  const auto level = static_cast<uint8_t>(RoundToInt(255 * daylight));
  if (level == 255) return;
  const auto dim = [level](MshMeshPart& part) {
    if (part.HasNormals()) return;
    MshMeshPart dimmed{.vertexFlags = part.vertexFlags};
    for (int index = 0; index < part.VertexCount(); ++index) {
      MshVertex vertex = part.GetVertex(index);
      vertex.color = ColorModulate(vertex.color, MakeColor(level, level, level));
      dimmed.AddVertex(vertex);
    }
    // Order and count of the vertices stay the same, so whatever refers to them by index still
    // fits.
    part.vertices = std::move(dimmed.vertices);
  };
  for (MshObject& object : scene.objects) {
    for (MshLod& lod : object.lods) ForEachPart(lod, dim);
  }
}

bool IsAdvertisement(const MshScene& scene, const MshMaterial& material) {
  const int texture = material.stages[0].textureIndex;
  if (!IsIndexOf(texture, scene.textures) || scene.textures[texture].frameFiles.empty()) return false;
  const std::string& name = scene.textures[texture].frameFiles[0];
  return std::ranges::any_of(std::array{"pub01.tga", "pub02.tga", "pub03.tga", "pub04.tga"},
                             [&name](const char* ending) { return name.ends_with(ending); });
}

// The boards are lit from within: their pictures add to what lies behind them.
void LightAdvertisements(MshScene& scene) {
  for (MshMaterial& material : scene.materials) {
    if (IsAdvertisement(scene, material)) material.type = MshMaterialType::AdditiveAlpha;
  }
}

MshScene LoadWorld(const std::string& path, RaceWeather weather) {
  MshScene scene;
  // On a joining machine the name comes from the host.
  if (IsContainedPath(path)) {
    MshLoadScene(scene, path);
  } else {
    LogPrintf("Mesh file %s lies outside the game's folder\n", path.c_str());
  }
  // The lines below, Sun() and the horses' light all take light 0, so a world without lights, or
  // one that was not loaded, gets one that shines down.
  if (scene.lights.empty()) scene.lights.push_back({.type = MshLightType::Directional, .direction = {1, -2, 1}});
  scene.lights[0].diffuse = Grey(weather.SunDiffuse());
  scene.lights[0].ambient = Grey(weather.SunAmbient());
  DimUnlitParts(scene, weather.Daylight());
  LightAdvertisements(scene);
  return scene;
}

MshScene LoadSky(RaceWeather weather) {
  MshScene scene;
  MshLoadScene(scene, "msh/sky_z01_vg.MSH");
  for (size_t i = 0; weather.IsRainy() && i < std::min(kCloudPictures.size(), scene.textures.size()); ++i) {
    const std::string clouds = FormatText("Textures/fond_ciel/nuageux_0%i.tga", kCloudPictures[i]);
    // A missing cloud picture leaves the mesh's own in place.
    if (IsPictureAvailable(clouds)) scene.textures[i].frameFiles = {clouds};
  }
  return scene;
}

}  // namespace

// The horses' light takes its direction from the world's set, which is why scene_ must be built
// first; its diffuse and ambient levels are fixed here whatever the weather.
CourseScenery::CourseScenery(GraphicsMultiAPI& driver, const RaceSetup& setup, const std::string& path)
    : scene_(driver, LoadWorld(path, {setup.weather}), WorldRenderOptions(setup)), horseLight_(scene_.Lights().lit) {
  horseLight_.lights[0].diffuse = Grey(0.3f);
  horseLight_.lights[0].ambient = Grey(0.9f);
}

void CourseScenery::Cull(const MshCamera& camera, DisplayList& chain) {
  visible_.clear();
  for (MshRenderObject& object : scene_.Objects()) {
    if (object.lods.empty()) continue;
    float size = 0;
    float squaredDistance = 0;
    if (!camera.SphereInFrustum(object.lods[0].centre, object.lods[0].radius, &size, &squaredDistance)) continue;
    visible_.push_back({&object.lods[MshChooseLod(size, object.LodCount())], squaredDistance});
  }
  std::ranges::sort(visible_, {}, &VisibleObject::squaredDistance);
  chain.Clear();
  for (const VisibleObject& object : visible_) chain.Add({DisplayCommand::RunList, object.level->Chain()});
}

Sky::Sky(GraphicsMultiAPI& driver, const RaceSetup& setup)
    : driver_(driver), scene_(driver, LoadSky({setup.weather}), WorldRenderOptions(setup)) {
  for (MaterialState& material : scene_.MaterialStates().Materials()) material.depth.mode = DepthMode::TestOnly;
}

// Drawn after the world, at the greatest depth, it costs only the pixels that it shows in.
void Sky::Draw(const MshCamera& camera, Viewport viewport) {
  // The sky needs a far plane of its own. The camera's zoom is copied before the projection is
  // worked out again.
  MshCamera lens(kMshDefaultFieldOfView, camera.aspect, camera.nearZ, kSkyDistance);
  lens.cotHalfFov = camera.cotHalfFov;
  lens.UpdateProjection();
  lens.view = camera.view;
  // Without a position the view keeps just its rotation, so the sky stays centred on the eye.
  lens.view.SetPosition({});
  // With both ends of the range equal, the whole sky lands at the far depth whatever its distance.
  viewport.minZ = viewport.maxZ;
  driver_.SendCommand(DisplayCommand::SetViewport, &viewport);
  driver_.ExecuteDisplayList(lens.Chain());
  for (MshRenderObject& object : scene_.Objects()) {
    if (!object.lods.empty()) driver_.ExecuteDisplayList(object.lods[0].Chain());
  }
}

/*
 * Loads the meshes for the race's type once and draws each runner with them, swapping in its
 * textures, clip frame and placement. The meshes keep the last runner's state, so Draw sets these
 * anew each time. A mesh's place in the list is its channel's number, and a clip is an object
 * within that mesh. LoadTextures must be called in the order of the runners' indices.
 */
#include "race/view/horse_models.h"

#include "core/numbers.h"
#include "graphics/graphics_multi_api.h"
#include "race/simulation/race_setup.h"
#include "race/view/horse_animation.h"
#include "scene/object_instance.h"

namespace {

constexpr int kWheelMesh = kChannelCount;
constexpr std::array<Vector3, 2> kWheelHubs = {{{-0.65f, 0.34f, -1.8f}, {0.65f, 0.34f, -1.8f}}};
// Levels of detail are chosen for the horse's body, so that all parts of a runner change together.
constexpr float kBodyRadius = 1.8f;
constexpr std::array<std::string_view, kRunnerPictureCount> kPictureMaterials = {"coat", "number", "jacket", "sleeves",
                                                                                 "cap"};

// The names must stand in the order of Channel, with the wheel after them. Detail 3 uses no L
// file, 2 uses them for all but the horse, and other values use them throughout.
std::vector<std::string> MeshFiles(RaceType type, int detail) {
  const std::string horse = detail == 2 || detail == 3 ? "_C.msh" : "_CL.msh";
  const std::string ending = detail == 3 ? ".msh" : "L.msh";
  switch (type) {
    case RaceType::HarnessTrot:
      return {"trot/trot" + horse, "trot/trot_j" + ending, "trot/trot_S" + ending, "trot/RoueSulky" + ending};
    case RaceType::MountedTrot: return {"Monte/Monte" + horse, "Monte/Monte_j" + ending};
    default: return {"Galop/Galop" + horse, "Galop/Galop_j" + ending};
  }
}

uint32_t TextureFlags(int detail) {
  constexpr int kFullSize = MshRenderOptions::kFullSizeTextures;
  // One step below full size halves the textures once; values outside the range leave them whole.
  return kTextureMipChain | TextureHalvings(detail >= 0 && detail < kFullSize ? kFullSize - detail : 0);
}

}  // namespace

HorseModels::HorseModels(GraphicsMultiAPI& driver, const RaceSetup& setup, LightSet& lights)
    : Mem_CBlock("3D Horses", 0x2000000, BlockKind::Heap),
      driver_(driver),
      textureFlags_(TextureFlags(setup.horseTextureDetail)),
      clips_(ClipTablesOf(setup.raceType)) {
  for (const std::string& file : MeshFiles(setup.raceType, setup.horseDetail)) {
    LoadMesh("msh/actors/cheval/" + file, setup, lights);
  }
  // A race without sulkies has two meshes for three channels; the sulky's clips keep -1 and
  // DrawPart passes them over.
  for (size_t channel = 0; channel < std::min(clips_.size(), meshes_.size()); ++channel) {
    for (ClipInfo& entry : clips_[channel]) {
      if (!entry.name.empty()) entry.clip = FindObject(*meshes_[channel], entry.name);
    }
  }
}

void HorseModels::LoadMesh(const std::string& path, const RaceSetup& setup, LightSet& lights) {
  MshRenderScene& mesh = *meshes_.emplace_back(Create<MshRenderScene>(driver_, path, HorseRenderOptions(setup)));
  mesh.ShareLights(lights);
  for (int picture = 0; picture < kRunnerPictureCount; ++picture) {
    const int material = mesh.Scene().FindMaterial(kPictureMaterials[picture]);
    if (material < 0) continue;
    TextureStage& stage = mesh.MaterialStates().Materials()[material].stages[0];
    // The stage's address is kept, so the mesh's materials must stay where they are. Its first
    // texture is kept as the fallback for Draw.
    dressedStages_.push_back({&stage, stage.texture, static_cast<RunnerPicture>(picture)});
  }
}

void HorseModels::LoadTextures(HorseLooks looks) {
  for (TextureDesc& texture : looks) {
    texture.flags = textureFlags_;
    textures_.emplace_back(driver_, std::move(texture));
  }
}

void HorseModels::SetRenderQuality(TextureFilter filter) {
  for (const BlockPtr<MshRenderScene>& mesh : meshes_) SetTextureFilter(*mesh, filter);
}

void HorseModels::Draw(const RunnerPose& pose, float projectedSize) {
  for (const DressedStage& dressed : dressedStages_) {
    // Five textures go in for each runner, so runner 2's jacket is at 2 * 5 + 2 = 12.
    const TextureDesc* own = textures_[pose.index * kRunnerPictureCount + dressed.picture].Get();
    // Without the fallback, a runner that has no texture of its own would wear the previous one's.
    dressed.stage->texture = own ? own : dressed.meshTexture;
  }
  for (const Channel channel : {kBodyChannel, kJockeyChannel, kSulkyChannel}) {
    DrawPart(channel, pose.animation.Clip(channel).clip, pose.animation.ShownTime(channel), pose.placement,
             projectedSize);
  }
  if (!IsIndexOf(kWheelMesh, meshes_)) return;
  Matrix4 wheel = MatrixAxisRotation(Axis::X, pose.wheelAngle);
  for (const Vector3& hub : kWheelHubs) {
    // The position is set after the turn, so each wheel spins about its own hub before the
    // runner's placement moves it.
    wheel.SetPosition(hub);
    DrawPart(kWheelMesh, 0, 0, MatrixMultiplyAffine(wheel, pose.placement), projectedSize);
  }
}

void HorseModels::DrawPart(int mesh, int clip, float time, const Matrix4& placement, float projectedSize) {
  if (!IsIndexOf(mesh, meshes_) || !IsIndexOf(clip, meshes_[mesh]->Objects())) return;
  MshRenderObject& object = meshes_[mesh]->Objects()[clip];
  if (object.lods.empty()) return;
  // A size of 0.5 for the sphere of 3 metres counts as 0.3 for the body's 1.8.
  MshRenderLod& level = object.lods[MshChooseLod(projectedSize * kBodyRadius / kRadius, object.LodCount())];
  level.SelectFrame(time);
  driver_.SendCommand(DisplayCommand::LoadMatrix, &placement);
  driver_.Run(level.MeshList());
}

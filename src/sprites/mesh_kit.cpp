/*
 * Wraps each object of a loaded scene as a MeshLod, with its own upload state and a draw list for
 * the chosen level of detail. A single mesh can be uploaded by itself or along with its kit, and
 * the created flag keeps the two from doubling up. The kit's reference count reaches the meshes
 * through UploadGeometry and ReleaseGeometry.
 */
#include "sprites/mesh_kit.h"

#include "core/numbers.h"
#include "graphics/graphics_multi_api.h"
#include "scene/render_scene.h"
#include "sprites/menu_engine.h"

namespace {

constexpr FillMode kSolid = FillMode::Solid;

}  // namespace

MeshLod::MeshLod(Kit& kit, MshRenderObject& object) : kit_(kit), object_(object) {
  // Depth testing is set in the materials themselves, so parts that share a material share this
  // setting.
  object.ForEachPart([](MshRenderPart& part) { part.material->depth.mode = DepthMode::TestAndWrite; });
  if (MshRenderLod* finest = FindLevel(0)) finest->SelectFrame(0);
  SetLod(0);
}

void MeshLod::CreateDeviceObjects() {
  // The flag is set and its old value tested in one step, so a second call uploads nothing.
  if (!std::exchange(created_, true)) kit_.Engine().Renderer().Run(object_.uploadList);
}

void MeshLod::ReleaseDeviceObjects() {
  if (std::exchange(created_, false)) kit_.Engine().Renderer().Run(object_.releaseList);
}

int MeshLod::GetLodCount() const { return object_.LodCount(); }

MshRenderLod* MeshLod::FindLevel(int index) const {
  return IsIndexOf(index, object_.lods) ? &object_.lods[index] : nullptr;
}

void MeshLod::SetLod(int index) {
  // An object without levels keeps an empty draw list, and the box getters return a default
  // vector.
  if (GetLodCount() == 0) return;
  // With three levels, 5 becomes 2 and -1 becomes 0.
  level_ = std::clamp(index, 0, GetLodCount() - 1);
  // The list is built anew, as the old level would otherwise still be drawn along with the new
  // one.
  drawList_.Clear();
  drawList_.Add({DisplayCommand::SetFillMode, &kSolid});
  drawList_.Add(FindLevel(level_)->MeshList().Run());
}

Vector3 MeshLod::GetBoxMin() const {
  const MshRenderLod* level = FindLevel(level_);
  return level ? level->boxMin : Vector3();
}

Vector3 MeshLod::GetSize() const {
  const MshRenderLod* level = FindLevel(level_);
  return level ? level->boxMax - level->boxMin : Vector3();
}

Vector3 MeshLod::GetPivotOffset() const {
  // Taken from level 0 whatever level is drawn, so the offset doesn't change with SetLod.
  const MshRenderLod* finest = FindLevel(0);
  return finest ? finest->placement.Position() - finest->centre : Vector3();
}

const std::string& MeshLod::GetName() const { return object_.name; }

bool MeshKit::Load(std::string_view file) {
  if (!LoadScene(file, world_)) return false;
  for (MshRenderObject& object : Scene().Objects()) meshes_.emplace_back(*this, object);
  return true;
}

MeshLod* MeshKit::GetMesh(int index) { return IsIndexOf(index, meshes_) ? &meshes_[index] : nullptr; }

// GetMesh checks the index, so one outside the list gives null.
MeshLod* MeshKit::FindMesh(std::string_view name) { return GetMesh(Scene().Scene().FindObjectIndex(name)); }

// Mesh by mesh, since a sprite may have had some of them uploaded already.
void MeshKit::UploadGeometry() {
  for (MeshLod& mesh : meshes_) mesh.CreateDeviceObjects();
}

void MeshKit::ReleaseGeometry() {
  for (MeshLod& mesh : meshes_) mesh.ReleaseDeviceObjects();
}

// Replaces, for the whole kit, the mode that the MeshLod constructor set; a call before Load would
// find no scene.
void MeshKit::SetDepthMode(DepthMode mode) {
  for (MaterialState& state : Scene().MaterialStates().Materials()) {
    state.depth.valid = kDepthModeValid;
    state.depth.mode = mode;
  }
}

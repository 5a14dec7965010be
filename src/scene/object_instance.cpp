/*
 * Places one object of a shared render scene, runs its clip time and picks its level of detail.
 * The instance owns a chain of three display nodes: load the matrix, set the shared meshes to this
 * instance's frame, draw the meshes. The last node is filled in by SelectLod, which must succeed
 * before the chain is drawn; Submit does both in turn.
 */
#include "scene/object_instance.h"

#include "core/numbers.h"
#include "graphics/graphics_multi_api.h"
#include "scene/camera.h"
#include "scene/render_scene.h"

namespace {

constexpr float kCoarsestLevelSize = 0.05f;

// With length 3, time 7.5 becomes 1.5 and time 3 becomes 0. A length of 0 leaves the time alone.
float WithinClip(float time, float length) { return length > 0 && time >= length ? std::fmod(time, length) : time; }

}  // namespace

int MshChooseLod(float projectedSize, int lodCount, int bias) {
  const int coarsest = std::max(lodCount - 1, 0);
  // Tiny sizes go straight to the coarsest level whatever the bias, which also keeps a size of 0
  // out of the division.
  if (projectedSize <= kCoarsestLevelSize) return coarsest;
  // With four levels, size 0.1875 gives 3 / (4 * 0.1875 * 4) = 1, and a bias of 1 makes that level
  // 2.
  const int level = ToInt(static_cast<float>(coarsest) / (static_cast<float>(lodCount) * projectedSize * 4));
  // The sum is made in 64 bits so that a huge bias can't overflow.
  return std::clamp(SaturateToInt(int64_t{level} + bias), 0, coarsest);
}

void MshFrameAnimator::Animate() {
  if (level) level->SelectFrame(time);
}

MshObjectInstance::MshObjectInstance(MshRenderScene& scene) : scene_(scene) {
  // The nodes hold addresses inside the instance, so a changed matrix or time needs no new chain.
  chain_[0] = {DisplayCommand::LoadMatrix, &matrix, &chain_[1]};
  chain_[1].Set(animator_.Node(), &chain_[2]);
}

MshRenderObject* MshObjectInstance::Object() const {
  return IsIndexOf(clip_, scene_.Objects()) ? &scene_.Objects()[clip_] : nullptr;
}

float MshObjectInstance::ClipLength() const { return Object() ? Object()->clipLength : 0; }

void MshObjectInstance::Play(int clip, float time) {
  // The clip must be set first, as ClipLength looks it up.
  clip_ = clip;
  animator_.time = WithinClip(time, ClipLength());
}

void MshObjectInstance::Advance(int nextClip, float elapsed) {
  animator_.time += elapsed;
  const float length = ClipLength();
  // The surplus carries over: 2.2 in a clip of length 2 starts the next clip at 0.2.
  if (length > 0 && animator_.time >= length) Play(nextClip, WithinClip(animator_.time, length));
}

bool MshObjectInstance::SelectLod(const MshCamera& camera) {
  MshRenderObject* object = Object();
  float projectedSize = 0;
  // On failure the level and the chain stay as they were.
  if (!object || object->lods.empty() || !camera.SphereInFrustum(centre, radius, &projectedSize)) return false;
  lod_ = MshChooseLod(projectedSize, object->LodCount(), lodBias);
  animator_.level = &object->lods[lod_];
  chain_.back().Set(animator_.level->MeshList().Run());
  return true;
}

void MshObjectInstance::Submit(GraphicsMultiAPI& driver, const MshCamera& camera) {
  const MshRenderObject* object = Object();
  if (!object || object->lods.empty()) return;
  // Replaces a sphere the caller has set; the radius is the first level's, whichever level is
  // drawn.
  centre = matrix.Position();
  radius = object->lods.front().radius;
  if (SelectLod(camera)) driver.ExecuteDisplayList(Chain());
}

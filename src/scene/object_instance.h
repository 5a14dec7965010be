#pragma once

#include <array>

#include "core/matrix4.h"
#include "graphics/display_list.h"

class GraphicsMultiAPI;
class MshCamera;
class MshRenderLod;
class MshRenderScene;
struct MshRenderObject;

// The level of detail for something of that projected size, as MshCamera::SphereInFrustum gives it. A positive bias
// goes toward the coarser levels.
int MshChooseLod(float projectedSize, int lodCount, int bias = 0);

// Sets the meshes, which all instances share, to one instance's frame just before they are drawn.
class MshFrameAnimator final : public DisplayCallback {
 public:
  void Animate();

  float time = -1;
  MshRenderLod* level = nullptr;

 private:
  void Call() override { Animate(); }
};

// One object of a render scene with a place and an animation time of its own. A clip is an index into the scene's
// objects; with any other number the instance draws nothing.
class MshObjectInstance {
 public:
  static constexpr int kNoClip = -1;

  // The scene must outlive it.
  explicit MshObjectInstance(MshRenderScene& scene);
  MshObjectInstance(const MshObjectInstance&) = delete;
  MshObjectInstance& operator=(const MshObjectInstance&) = delete;

  void Play(int clip, float time);
  // Goes over into the next clip when the current one runs out.
  void Advance(int nextClip, float elapsed);
  int Clip() const { return clip_; }
  float Time() const { return animator_.time; }

  // Points the chain at the level that suits `centre` and `radius`. False when that sphere is out of view.
  bool SelectLod(const MshCamera& camera);
  int Lod() const { return lod_; }
  // Draws the selected level at the instance's matrix and time.
  DisplayNode* Chain() { return &chain_.front(); }
  // Takes the sphere from the matrix and the clip, and draws the instance if it is in view.
  void Submit(GraphicsMultiAPI& driver, const MshCamera& camera);

  Matrix4 matrix;
  int lodBias = 0;
  Vector3 centre;
  float radius = 0;

 private:
  MshRenderObject* Object() const;
  float ClipLength() const;

  MshRenderScene& scene_;
  int clip_ = kNoClip;
  int lod_ = 0;
  MshFrameAnimator animator_;
  std::array<DisplayNode, 3> chain_;
};

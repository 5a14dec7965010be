#pragma once

#include <deque>
#include <optional>

#include "race/view/horse_models.h"

// What grounds the horses: a soft blob under each, and at higher detail the true silhouettes of the nearest.
class HorseShadows {
 public:
  HorseShadows(GraphicsMultiAPI& driver, const RaceSetup& setup, HorseModels& models, const Vector3& lightDirection);

  // Between frames, first the one and then the other for each horse in view.
  void ForgetSilhouettes() { silhouettesInUse_ = 0; }
  void Prepare(const RunnerPose& pose, float projectedSize);

  void Draw(const RunnerPose& pose, const MshCamera& camera);

 private:
  struct Silhouette {
    RaceTexture texture;
    int horse = 0;
    Matrix4 square;

    Silhouette(GraphicsMultiAPI& driver, const TextureDesc& desc) : texture(driver, desc) {}
  };

  void LoadSilhouettes(const RaceSetup& setup);
  const Silhouette* FindSilhouette(int horse) const;

  GraphicsMultiAPI& driver_;
  HorseModels& models_;
  // Takes a point along the light to the ground.
  Matrix4 toGround_;
  // From the blob's mesh to the runner's.
  Matrix4 blobFit_;
  std::optional<MshRenderScene> blob_;
  std::optional<MshRenderScene> square_;
  std::deque<Silhouette> silhouettes_;
  size_t silhouettesInUse_ = 0;
};

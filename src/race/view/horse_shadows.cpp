/*
 * Draws each runner's shadow on the ground, either a ready-made blob or a silhouette rendered from
 * the runner itself. Prepare flattens the runner along the light and draws it into a texture from
 * a limited pool. Draw finds that texture by the runner's index and lays it on a square, or falls
 * back to the blob. In each frame ForgetSilhouettes comes first, then Prepare, then Draw.
 */
#include "race/view/horse_shadows.h"

#include "core/color.h"
#include "core/numbers.h"
#include "graphics/command_records.h"
#include "graphics/graphics_multi_api.h"
#include "race/simulation/race_setup.h"

namespace {

// Keeps the shadow out of the ground's own plane, where the depth test could not tell them apart.
constexpr float kAboveGround = 0.03f;
// Of a runner's sphere. A smaller runner's silhouette cannot be told from a blob.
constexpr float kSmallestSilhouetted = 0.1f;
// Metres from the middle of a silhouette's square to its sides.
constexpr float kSquareReach = 3.4f;
// A lower sun would throw the shadow beyond its square.
constexpr float kLongestShadowPerMetre = 1.2f;

Matrix4 AlongLightToGround(const Vector3& light) {
  // A light of (1, -2, 1) shifts a point by (0.5, 0, 0.5) for each metre of its height. The floor
  // of 0.01 keeps a level light from dividing by zero.
  Vector3 shift = Vector3{light.x, 0, light.z} * (1 / std::max(-light.y, 0.01f));
  if (shift.Length() > kLongestShadowPerMetre) shift = shift.Normalized() * kLongestShadowPerMetre;
  // The up axis becomes the shift, which has no height, so all points end at height zero.
  return MatrixFromAxes({1, 0, 0}, shift, {0, 0, 1}, {});
}

}  // namespace

HorseShadows::HorseShadows(GraphicsMultiAPI& driver, const RaceSetup& setup, HorseModels& models,
                           const Vector3& lightDirection)
    : driver_(driver),
      models_(models),
      toGround_(AlongLightToGround(lightDirection)),
      blobFit_(setup.isHandicapTrot ? MatrixFromAxes({1.3f, 0, 0}, {0, 1, 0}, {0, 0, 1.45f}, {0, kAboveGround, -0.6f})
                                    : MatrixTranslation({0, kAboveGround, 0})) {
  if (setup.shadowDetail > 0) blob_.emplace(driver, "msh/actors/cheval/ombres/Cheval_Ombre.msh");
  if (setup.shadowDetail > 1) LoadSilhouettes(setup);
}

void HorseShadows::LoadSilhouettes(const RaceSetup& setup) {
  square_.emplace(driver_, "msh/actors/cheval/ombres/Cheval_Ombre2.msh");
  const std::string blank = setup.shadowDetail == 3 ? "textures/horse/shadow2_256.tga" : "textures/horse/shadow2.tga";
  // Leaving the pool empty makes Prepare return at once and Draw use the blob.
  if (square_->MaterialStates().Materials().empty() || !IsPictureAvailable(blank)) return;
  for (int i = 0; i < std::min(setup.horseCount, kMaxRunners); ++i) {
    silhouettes_.emplace_back(driver_, TextureDesc{.flags = kTextureRenderTarget, .names = {blank}});
  }
  // The runner is drawn in its colours, of which only the alpha is used.
  MaterialState& material = square_->MaterialStates().Materials().front();
  // The factor's alpha is the shadow's strength: 125 at weather 0, 85 at 0.5 and 45 at 1.
  material.textureFactor = MakeColor(0, 0, 12, RoundToInt(Lerp(125.0f, 45.0f, std::clamp(setup.weather, 0.0f, 1.0f))));
  material.stages[0].colorMode = kStageSelect | kStageFactor;
  material.stages[0].alphaMode = kStageModulate | kStageTexture | kStageFactor;
  material.stages[0].options = kOptionLinear;
}

void HorseShadows::Prepare(const RunnerPose& pose, float projectedSize) {
  // Places go in the order of the calls, so the nearest runners have to be prepared first to be
  // sure of one.
  if (silhouettesInUse_ == silhouettes_.size() || projectedSize < kSmallestSilhouetted) return;
  Silhouette& silhouette = silhouettes_[silhouettesInUse_++];
  // A point near the middle of the runner, slid to the ground, centres the square on the shadow
  // rather than on the horse.
  const Vector3 middle = Vector3{0, 1.0f, -0.3f} * pose.placement * toGround_;
  silhouette.horse = pose.index;
  silhouette.square =
      MatrixFromAxes({kSquareReach, 0, 0}, {0, 1, 0}, {0, 0, kSquareReach}, middle + Vector3{0, kAboveGround, 0});

  // A target's top row is at v = 0, which is the square's near side.
  const Matrix4 projection = MatrixFromAxes({1 / kSquareReach, 0, 0}, {}, {0, -1 / kSquareReach, 0}, {0, 0, 0.5f});
  const Matrix4 view = toGround_ * MatrixTranslation(-middle);
  const ClearParams transparent;
  driver_.SendCommand(DisplayCommand::SetTargetClearParams, &transparent);
  driver_.SendCommand(DisplayCommand::BeginRenderToTexture, silhouette.texture.Get());
  driver_.SendCommand(DisplayCommand::DisableSortedDraws);
  driver_.SendCommand(DisplayCommand::SetProjectionMatrix, &projection);
  driver_.SendCommand(DisplayCommand::SetViewMatrix, &view);
  models_.Draw(pose, projectedSize * 0.3f);
  driver_.SendCommand(DisplayCommand::EndRenderToTexture);
}

const HorseShadows::Silhouette* HorseShadows::FindSilhouette(int horse) const {
  // Places beyond the count still hold runners of earlier frames.
  for (size_t i = 0; i < silhouettesInUse_; ++i) {
    if (silhouettes_[i].horse == horse) return &silhouettes_[i];
  }
  return nullptr;
}

void HorseShadows::Draw(const RunnerPose& pose, const MshCamera& camera) {
  const Silhouette* silhouette = FindSilhouette(pose.index);
  // A silhouette found means that square_ was loaded, since LoadSilhouettes fills the pool after
  // it.
  if (silhouette && !square_->Objects().empty() && !square_->Objects().front().lods.empty()) {
    square_->MaterialStates().Materials().front().stages[0].texture = silhouette->texture.Get();
    driver_.SendCommand(DisplayCommand::LoadMatrix, &silhouette->square);
    driver_.Run(square_->Objects().front().lods.front().MeshList());
  } else if (blob_) {
    DrawObject(driver_, camera, *blob_, 0, MatrixMultiplyAffine(blobFit_, pose.placement));
  }
}

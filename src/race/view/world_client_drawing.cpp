// How a shown race gets onto the screen.

#include "core/color.h"
#include "graphics/command_records.h"
#include "graphics/graphics_multi_api.h"
#include "race/simulation/race_setup.h"
#include "race/view/course_scenery.h"
#include "race/view/horse_shadows.h"
#include "race/view/race_actor_world.h"
#include "race/view/race_blocks.h"
#include "race/view/selection_ring.h"
#include "race/view/shown_horse.h"
#include "race/view/world_client.h"

namespace {

// A horse that is further away leaves dust too small to see.
constexpr float kSmallestDusty = 0.05f;

}  // namespace

RunnerPose WorldClient::PoseOf(int index) const {
  return {index, shown_[index]->horse.worldMatrix, shown_[index]->animation, wheelAngle_};
}

// Fills the sets that RenderFrame draws from. Each set belongs to the viewport with the same
// index.
void WorldClient::CullScene() {
  for (size_t index = 0; index < viewports_.size(); ++index) {
    scenery_->Cull(viewports_[index].camera, visible_[index].world);
    CullHorses(viewports_[index].camera, visible_[index].horses);
  }
  // Silhouettes are made afresh from the first viewport's horses, with the largest on the screen
  // first.
  shadows_->ForgetSilhouettes();
  for (const VisibleHorse& horse : visible_.front().horses) shadows_->Prepare(PoseOf(horse.index), horse.projectedSize);
}

void WorldClient::CullHorses(const MshCamera& camera, std::vector<VisibleHorse>& visible) const {
  visible.clear();
  // With no states yet the list stays empty, and so no horse, shadow, ring or dust is drawn.
  if (!HasStates()) return;
  for (const RaceHorse* horse : shownHorses_) {
    const Vector3 centre = horse->worldMatrix.Position() + Vector3{0, HorseModels::kCentreHeight, 0};
    float size = 0;
    // Drawing looks this index up in shown_, so it must be the horse's place there.
    if (camera.SphereInFrustum(centre, HorseModels::kRadius, &size)) visible.push_back({horse->entry.index, size});
  }
  // The largest size comes first, which gives the drawing of solid models its order from the
  // front.
  std::ranges::sort(visible, std::greater(), &VisibleHorse::projectedSize);
}

void WorldClient::RenderFrame() {
  // Otherwise the sky covers the last frame.
  if (sky_->IsEmpty() || HasFailed()) driver_.SendCommand(DisplayCommand::Clear);
  if (HasFailed()) return;
  if (weather_.IsFoggy()) {
    // The parameters are sent once a frame, while Look enables the fog anew for each viewport.
    const FogParams fog{.color = MakeColor(170, 170, 170), .start = 25.0f, .end = weather_.FogEnd()};
    driver_.SendCommand(DisplayCommand::SetFog, &fog);
  }
  for (size_t index = 0; index < viewports_.size(); ++index) RenderViewport(viewports_[index], visible_[index]);
  driver_.SendCommand(DisplayCommand::DisableFog);
  // The lights and the viewport are put back too, so that what is drawn after the race does not
  // inherit the last viewport's state.
  driver_.SendCommand(DisplayCommand::ApplyLightState, static_cast<const LightState*>(nullptr));
  driver_.SendCommand(DisplayCommand::SetViewport, Setup().screenViewport);
}

// What is solid comes first, from the front. What is blended is queued meanwhile, and comes last.
void WorldClient::RenderViewport(RaceViewport& viewport, const VisibleSet& visible) {
  const MshCamera& camera = viewport.camera;
  Look(viewport);
  driver_.SendCommand(DisplayCommand::EnableSortedDraws);
  for (const VisibleHorse& horse : visible.horses) models_->Draw(PoseOf(horse.index), horse.projectedSize);
  blocks_->Draw(camera);
  actors_->SetCamera(&camera);
  actors_->SubmitMeshes();
  driver_.Run(visible.world);

  // Shadows and rings are drawn directly instead of being queued, so that they lie on the finished
  // ground before the sky and the blended draws.
  driver_.SendCommand(DisplayCommand::DisableSortedDraws);
  DrawOnGround(viewport, visible);
  driver_.SendCommand(DisplayCommand::DisableFog);
  sky_->Draw(camera, viewport.area);

  // Fog was turned off for the sky, and the queued draws need it again, along with this viewport
  // and camera.
  Look(viewport);
  driver_.SendCommand(DisplayCommand::EnableSortedDraws);
  driver_.SendCommand(DisplayCommand::FlushSortedDraws);
  for (const VisibleHorse& horse : visible.horses) {
    // The projected size is the radius over the depth, times cotHalfFov. With a cotHalfFov of 2,
    // dust stops at a depth of 40 radii.
    if (horse.projectedSize >= kSmallestDusty) shown_[horse.index]->DrawDust(camera);
  }
  if (rain_) rain_->Draw(camera);
}

void WorldClient::Look(RaceViewport& viewport) {
  if (weather_.IsFoggy()) driver_.SendCommand(DisplayCommand::EnableFog);
  driver_.SendCommand(DisplayCommand::SetViewport, &viewport.area);
  driver_.ExecuteDisplayList(viewport.camera.Chain());
}

void WorldClient::DrawOnGround(const RaceViewport& viewport, const VisibleSet& visible) {
  // Shadows go first, so that the rings are drawn over them.
  for (const VisibleHorse& horse : visible.horses) shadows_->Draw(PoseOf(horse.index), viewport.camera);
  // The bright rings come last, over any faint one that they cross.
  for (const RingLook look : {RingLook::Normal, RingLook::Highlighted}) {
    // Going through the whole list once for each look lets a distant bright ring cover a near
    // faint one.
    for (const VisibleHorse& horse : visible.horses) {
      const ShownHorse& shown = *shown_[horse.index];
      if (shown.ring == look) ring_->Draw(driver_, shown.horse.worldMatrix, look);
    }
  }
}

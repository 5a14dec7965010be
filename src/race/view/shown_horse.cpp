#include "race/view/shown_horse.h"

#include <algorithm>

#include "core/color.h"
#include "core/numbers.h"
#include "race/simulation/race_world.h"
#include "race/view/track_frame.h"

namespace {

// By Pistes.eSurface, from 1: turf, sand and cinder.
uint32_t DustColor(int surface) {
  constexpr std::array kColors = {MakeColor(68, 77, 49), MakeColor(124, 114, 90), MakeColor(114, 114, 126)};
  return IsIndexOf(int64_t{surface} - 1, kColors) ? kColors[surface - 1] : MakeColor(0, 0, 0);
}

}  // namespace

ShownHorse::ShownHorse(RaceWorld& world, int entryKey, int index, const ClipTables& clips)
    : horse(world), animation(horse, clips) {
  horse.SetupFromEntry(entryKey, index);
}

void ShownHorse::AddDust(GraphicsMultiAPI& driver) {
  dust_.emplace(driver, "Textures/FX/smoke64.tga", horse.worldMatrix, DustColor(horse.World().Track().SurfaceType()));
}

void ShownHorse::UpdatePosition(float dt) {
  HorseMotion& motion = horse.motion;
  const Matrix4 frame = TrackFrame(horse.World().Track(), motion.distance, motion.lateral);
  motion.tangent = frame.Row(2);
  // A horse that is all but standing does not spin round for a step to the side.
  const float onward = std::max(motion.trackSpeed, 4.0f);
  const Vector3 heading = frame.TransformDirection({motion.lateralSpeed, 0, onward}).Normalized();
  horse.worldMatrix = MatrixFromAxes(frame.Row(1).Cross(heading), frame.Row(1), heading, frame.Position());

  if (!dust_) return;
  dust_->FollowSpeed(motion.speed);
  dust_->Update(dt);
}

void ShownHorse::DrawDust(const MshCamera& camera) {
  if (dust_) dust_->Draw(camera);
}

#include "race/view/shown_horse.h"

#include <algorithm>

#include "core/color.h"
#include "core/numbers.h"
#include "race/simulation/race_world.h"
#include "race/view/track_frame.h"

namespace {

// The share of the gap to its state that a horse closes in a second, at first.
constexpr float kPullAlong = 3.0f;
constexpr float kPullAcross = 12.0f;
constexpr float kLongestGlide = 8.0f;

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

void ShownHorse::Place() {
  distance_ = horse.motion.distance;
  lateral_ = horse.motion.lateral;
  UpdateMatrix();
}

// States come in whole simulation steps, which do not fit the frames, so a horse that kept to them would stutter, and
// the world with it. It runs on at its speed instead, and is only drawn toward them.
void ShownHorse::UpdatePosition(float dt) {
  const HorseMotion& motion = horse.motion;
  distance_ += motion.trackSpeed * dt;
  const bool isFarOff = std::abs(motion.distance - distance_) > kLongestGlide;
  distance_ = Lerp(distance_, motion.distance, isFarOff ? 1.0f : std::min(kPullAlong * dt, 1.0f));
  lateral_ = Lerp(lateral_, motion.lateral, std::min(kPullAcross * dt, 1.0f));
  UpdateMatrix();

  if (!dust_) return;
  dust_->FollowSpeed(motion.speed);
  dust_->Update(dt);
}

void ShownHorse::UpdateMatrix() {
  HorseMotion& motion = horse.motion;
  const Matrix4 frame = TrackFrame(horse.World().Track(), distance_, lateral_);
  motion.tangent = frame.Row(2);
  // A horse that is all but standing does not spin round for a step to the side.
  const float onward = std::max(motion.trackSpeed, 4.0f);
  const Vector3 heading = frame.TransformDirection({motion.lateralSpeed, 0, onward}).Normalized();
  horse.worldMatrix = MatrixFromAxes(frame.Row(1).Cross(heading), frame.Row(1), heading, frame.Position());
}

void ShownHorse::DrawDust(const MshCamera& camera) {
  if (dust_) dust_->Draw(camera);
}

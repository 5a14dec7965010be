/*
 * Runs the shown race frame by frame from the host's states. A step plays those states into the
 * base's horses and the shown ones, moves the field on, and only then places the cameras and the
 * listener, so that both go by this frame's positions. The field, the rain and the sounds wait
 * until the smoother is active, while the cameras move in any race that has not failed. The
 * remaining methods answer questions about viewports, horses and points on the screen.
 */
#include "race/view/world_client.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "actors/sound_world.h"
#include "race/view/race_actor_world.h"
#include "race/view/race_blocks.h"
#include "race/view/shown_horse.h"
#include "race/view/track_frame.h"

namespace {

// Squared metres between a horse and a ray that picks it.
constexpr float kPickReach = 4.0f;
// Limits the field's time step: at a race speed of 100, a frame of 0.02 seconds moves the field by
// 1.2 seconds, not 2.
constexpr float kMostRaceSpeed = 60.0f;

}  // namespace

// The shown horse is placed at once, so a state set by this route does not make it glide across
// the track.
void WorldClient::SetHorseState(int index, float distance, float lateral, float trackSpeed, float lateralSpeed) {
  RaceWorld::SetHorseState(index, distance, lateral, trackSpeed, lateralSpeed);
  shown_[index]->horse.SetNetState(distance, lateral, trackSpeed, lateralSpeed);
  shown_[index]->Place();
}

void WorldClient::Step(float dt) {
  if (HasFailed()) return;
  if (HasStates()) {
    raceTime_ += dt;
    smoother_.Play(netState_, dt, Horses(), shownHorses_);
    // Taking the larger value keeps the race time from running backward.
    playbackTime_ = std::max(playbackTime_, netState_.Timing().refB);
  }
  const bool playing = HasStates() && smoother_.IsActive();
  // Legs and wheels keep up with a race that the host runs faster or slower.
  if (playing) MoveField(dt * std::min(std::abs(GetRaceSpeed()), kMostRaceSpeed));
  UpdateCameras(dt);
  UpdateListener();
  if (!playing) return;
  if (rain_) rain_->Update(dt);
  if (soundWorld_) soundWorld_->Update(dt, 1);
  actors_->Update(dt, 1);
}

void WorldClient::MoveField(float dt) {
  stateTimer_ += dt;
  // Sorting comes before the arrivals are noted, so that horses that arrive in the same frame take
  // their places in running order.
  Ranking().SortByDistance();
  NoteArrivals();
  Ranking().NumberInOrder();
  wheelAngle_ = std::fmod(wheelAngle_ + Ranking().Leader().motion.trackSpeed * dt, 2 * kPi);
  for (const BlockPtr<ShownHorse>& shown : shown_) {
    shown->animation.AdvanceAnimation(dt);
    shown->UpdatePosition(dt);
  }
  blocks_->Update(dt);
  MeasureField();
}

// Arrivals keep their places, however they run on.
void WorldClient::NoteArrivals() {
  for (RaceHorse* horse : Ranking().Order()) {
    const bool isHome = horse->runState == RunState::Finished || horse->runState == RunState::Won;
    if (!isHome || horse->standing.finished) continue;
    horse->standing.finished = true;
    // The winner's 1 comes from its state, not from the count, so a finished horse that is noted
    // before it still gets 2.
    horse->standing.finishPlace = horse->runState == RunState::Won ? 1 : nextPlace_++;
  }
}

// Must follow UpdatePosition, which renews the matrices and tangents that are read here. Two
// horses at 100 and 110 give a distance of 105 and a spread of 5.
void WorldClient::MeasureField() {
  const float share = 1.0f / static_cast<float>(HorseCount());
  field_ = {};
  for (const RaceHorse* horse : shownHorses_) {
    field_.position += horse->worldMatrix.Position() * share;
    field_.velocity += horse->motion.tangent * (horse->motion.speed * share);
    field_.distance += horse->motion.distance * share;
  }
  float variance = 0;
  for (const RaceHorse* horse : shownHorses_)
    variance += std::pow(horse->motion.distance - field_.distance, 2.0f) * share;
  field_.spread = std::sqrt(variance);
}

Vector3 WorldClient::StartGatePosition() const {
  return FrameBesideRail(Track(), Track().StartDistance(), 0.5f * static_cast<float>(HorseCount())).Position();
}

void WorldClient::UpdateCameras(float dt) {
  trackside_.Follow(HasStates() ? FollowedHorse().horse.worldMatrix.Position() : StartGatePosition(), dt);
  if (!HasStates()) trackside_.Snap();
  for (RaceViewport& viewport : viewports_) {
    const RaceHorse& followed = *shownHorses_[viewport.focus];
    if (viewport.usesTrackCameras) {
      viewport.LookThrough(trackside_.CameraFor(followed.motion.distance));
    } else {
      viewport.OrbitAround(followed);
    }
  }
}

void WorldClient::UpdateListener() {
  const Matrix4& eye = ActiveCamera().world;
  actors_->SetListenerPosition(eye.Position());
  actors_->SetListenerOrientation(eye.Row(2), eye.Row(1));
  actors_->SetListenerVelocity(viewports_.front().velocity);
}

RaceViewport* WorldClient::FindViewport(int index) {
  return IsIndexOf(index, viewports_) ? &viewports_[index] : nullptr;
}

RaceHorse* WorldClient::FindShownHorse(int index) const {
  return IsIndexOf(index, shownHorses_) ? shownHorses_[index] : nullptr;
}

float WorldClient::DrawnDistance(const RaceHorse& horse) const { return shown_[horse.entry.index]->Distance(); }

int WorldClient::SetCameraFocus(int viewport, int horse) {
  if (!FindViewport(viewport) || !FindShownHorse(horse)) return GetCameraFocus(viewport);
  // The exchange comes before the search, or this viewport's old focus would count as still
  // followed.
  const int previous = std::exchange(viewports_[viewport].focus, horse);
  // A horse that the other half of a split screen still follows keeps its bright ring.
  const bool stillFollowed =
      std::ranges::any_of(viewports_, [&](const RaceViewport& other) { return other.focus == previous; });
  if (!stillFollowed) shown_[previous]->ring = RingLook::Normal;
  shown_[horse]->ring = RingLook::Highlighted;
  return horse;
}

int WorldClient::GetCameraFocus(int viewport) const {
  return IsIndexOf(viewport, viewports_) ? viewports_[viewport].focus : 0;
}

int WorldClient::PickHorse(float x, float y) const {
  const MshCamera& camera = ActiveCamera();
  // Undoes the projection at depth 1: with a cotHalfFov of 2 and an aspect of 1.5, the corner (1,
  // 1) becomes (0.5, 0.33, 1) before it is normalized.
  const Vector3 ray = Vector3{x / camera.cotHalfFov, y / (camera.cotHalfFov * camera.aspect), 1}.Normalized();
  int picked = kNoHorse;
  float nearest = kPickReach;
  for (const RaceHorse* horse : shownHorses_) {
    const Vector3 seen = horse->worldMatrix.Position() * camera.view;
    // What remains is the part of the horse's position at right angles to the ray. Behind the
    // camera the clamp leaves the whole distance to the eye.
    const Vector3 miss = seen - ray * std::max(seen.Dot(ray), 0.0f);
    if (miss.Dot(miss) < nearest) {
      nearest = miss.Dot(miss);
      picked = horse->entry.index;
    }
  }
  return picked;
}

ProjectedPoint WorldClient::ProjectToScreen(const Vector3& point) const {
  const MshCamera& camera = ActiveCamera();
  if (!camera.SphereInFrustum(point, 0.01f)) return kOffScreen;
  // This projection leaves z as the depth in camera space, so it can serve as the divisor.
  const Vector3 seen = point * camera.view * camera.projectionNoDepth;
  return {seen.x / seen.z, -seen.y / seen.z};
}

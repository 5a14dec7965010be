#include "race/view/race_cameras.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "race/simulation/race_setup.h"
#include "race/simulation/race_world.h"
#include "race/view/track_frame.h"

namespace {

constexpr float kNearClip = 2.0f;
constexpr float kScreenAspect = 1.3333f;
constexpr float kOrbitTargetHeight = 1.5f;
// Radians from straight behind, toward the outside: far enough to see the horse's stride, and the rail ahead of it. Any
// further round, and the rail beside a horse that keeps to it crosses the line of sight at the horse's head, so that
// the rail ahead seems to run on the outer side of the horse, and the horse in the infield.
constexpr float kQuarterView = 0.22f;
// Behind the middle of a horse that draws a sulky.
constexpr float kMiddleOfRig = 1.0f;
constexpr float kStandBack = 1.2f;
constexpr float kAimSlope = 0.08f;
constexpr float kCameraBeyondEdge = 3.0f;

}  // namespace

RaceViewport::RaceViewport(const Viewport& area, float aspect, float farClip)
    : area(area), camera(kMshDefaultFieldOfView, aspect, kNearClip, farClip) {}

void RaceViewport::MoveOrbit(float sideways, float upward, float nearer) {
  if (!std::isfinite(sideways + upward + nearer)) return;
  orbit.angle -= sideways * 2.5f;
  orbit.tilt = std::clamp(orbit.tilt + upward * 3.0f, 0.3f, 25.0f);
  orbit.distance = std::clamp(orbit.distance - nearer, 0.1f, 4.0f);
  orbit.height = orbit.distance * 1.2f + 1.45f;
  moved_ = true;
}

void RaceViewport::OrbitAround(const RaceHorse& horse) {
  orbit.target = horse.worldMatrix.Position() + Vector3{0, kOrbitTargetHeight, 0};
  if (horse.World().Type() == RaceType::HarnessTrot) orbit.target -= horse.motion.tangent * kMiddleOfRig;
  // Taken at their word, the mouse's values would put the eye inside the near plane, and the tilt would swing it round
  // the world's origin. They are read as a zoom that ends at the usual view, and as metres of extra height.
  MshOrbitCamera eye = orbit;
  if (moved_) {
    eye.tilt = 0;
    eye.distance = orbit.height + 1.75f;
    eye.height = orbit.tilt + 0.425f * orbit.distance;
  }
  // From a little further off, looking over the jockey's head, it shows the horses around and the country ahead.
  eye.distance *= kStandBack;
  const float lift = kAimSlope * eye.distance;
  eye.target.y += lift;
  eye.height = eye.height * kStandBack - lift;
  eye.Orbit(0, &horse.motion.tangent);
  eye.velocity = horse.motion.tangent * horse.motion.speed;
  LookThrough(eye);
}

void RaceViewport::LookThrough(const MshCameraController& controller) {
  camera.cotHalfFov = controller.cotHalfFov;
  camera.UpdateProjection();
  camera.SetViewFromController(controller);
  velocity = controller.velocity;
}

std::deque<RaceViewport> MakeViewports(const RaceSetup& setup, const RaceTrack& track) {
  Viewport area = setup.screenViewport ? *setup.screenViewport : Viewport();
  const auto split = static_cast<ScreenSplit>(setup.cameraPreset);
  std::deque<RaceViewport> viewports;
  if (split == ScreenSplit::None) {
    viewports.emplace_back(area, kScreenAspect, setup.farClip);
  } else if (split == ScreenSplit::Stacked) {
    area.height /= 2;
    for (; viewports.size() < 2; area.y += area.height) {
      viewports.emplace_back(area, kScreenAspect * 2, setup.farClip).orbit.height = 1.0f;
    }
  } else {
    area.width /= 2;
    for (; viewports.size() < 2; area.x += area.width) {
      viewports.emplace_back(area, kScreenAspect / 2, setup.farClip).orbit.distance = 5.0f;
    }
  }
  for (RaceViewport& viewport : viewports) viewport.orbit.angle = -track.Direction() * kQuarterView;
  return viewports;
}

// Every bend turns toward the rail, so the outside of the bend is the far side of the track.
TracksideCameras::TracksideCameras(const RaceTrack& track) : track_(track) {
  for (int index = 0; index < kCount; ++index) {
    // The last one has the finish to show.
    const float distance = index + 1 < kCount
                               ? track.StartDistance() + static_cast<float>(index) * track.CameraSpacing()
                               : track.FinishDistance() + 8.0f;
    cameras_[index].position = FrameBesideRail(track, distance, track.Width() + kCameraBeyondEdge).Position();
    cameras_[index].position.y += RandBetween(2.5f, 7.0f);
  }
}

void TracksideCameras::Follow(const Vector3& point, float dt) {
  for (MshFollowCamera& camera : cameras_) {
    camera.followed = point + Vector3{0, 1.0f, 0};
    if (snap_) camera.target = camera.previousFollowed = camera.followed;
    camera.Update(dt);
  }
  snap_ = false;
}

const MshFollowCamera& TracksideCameras::CameraFor(float distance) const {
  const float spacing = track_.CameraSpacing();
  const int passed = ToInt((distance - track_.StartDistance() - 0.5f * spacing) / spacing);
  return cameras_[std::clamp(passed, -1, kCount - 2) + 1];
}

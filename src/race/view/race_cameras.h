#pragma once

#include <array>
#include <deque>

#include "graphics/viewport.h"
#include "scene/camera.h"
#include "scene/camera_controller.h"

class RaceHorse;
class RaceTrack;
struct RaceSetup;

// The values of RaceSetup::cameraPreset. Any other splits the screen too, side by side.
enum class ScreenSplit { None, Stacked };

// One picture of the race, and how it is taken.
struct RaceViewport {
  RaceViewport(const Viewport& area, float aspect, float farClip);

  // Swings the orbit camera round, raises it, and brings it nearer, by shares of the screen.
  void MoveOrbit(float sideways, float upward, float nearer);
  void OrbitAround(const RaceHorse& horse);
  void LookThrough(const MshCameraController& controller);

  Viewport area;
  MshCamera camera;
  MshOrbitCamera orbit;
  bool usesTrackCameras = false;
  // The index of the horse that it follows.
  int focus = 0;
  Vector3 velocity;

 private:
  bool moved_ = false;
};

std::deque<RaceViewport> MakeViewports(const RaceSetup& setup, const RaceTrack& track);

// The cameras that stand round the course and hand the race on from one to the next.
class TracksideCameras {
 public:
  explicit TracksideCameras(const RaceTrack& track);

  // They pan after the point, but after a Snap they are on it at once.
  void Follow(const Vector3& point, float dt);
  void Snap() { snap_ = true; }
  const MshFollowCamera& CameraFor(float distance) const;

 private:
  static constexpr int kCount = 15;

  const RaceTrack& track_;
  std::array<MshFollowCamera, kCount> cameras_;
  bool snap_ = true;
};

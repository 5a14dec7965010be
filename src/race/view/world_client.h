#pragma once

#include <functional>
#include <string>
#include <vector>

#include "race/replication/horse_state_smoother.h"
#include "race/replication/race_client.h"
#include "race/replication/race_net_state.h"
#include "race/simulation/race_world.h"
#include "race/view/race_cameras.h"
#include "race/view/race_weather.h"

class CourseScenery;
class DirectionalEmitter;
class GraphicsMultiAPI;
class HorseModels;
class HorseShadows;
class RaceActorWorld;
class RaceBlocks;
class SelectionRing;
class ShownHorse;
class Sky;
class SoundMultiAPI;
class SoundWorld;
class VM_CMessage;
enum class TextureFilter;
struct RunnerPose;

// The race time at which the stalls open, and at which the trotters reach the line.
constexpr float kStartTime = 10.0f;

// The runners taken together.
struct FieldMotion {
  Vector3 position;
  Vector3 velocity;
  float distance = 0;
  // The standard deviation of their distances.
  float spread = 0;
};

// From -1 to 1 across the picture, with y downward.
struct ProjectedPoint {
  float x = 0;
  float y = 0;
};

// The race as a player sees and hears it. The horses of its base take the host's states; the shown horses follow them
// smoothly, and are the ones in the running order.
class WorldClient final : public RaceWorld, public RaceClient {
 public:
  static constexpr int kNoHorse = 255;
  static constexpr ProjectedPoint kOffScreen = {5000.0f, 5000.0f};

  // Takes the messages "Loading" and "EndLoading". Their handlers may draw frames.
  using LoadingListener = std::function<void(const VM_CMessage&)>;

  // The sound may be null. What it is given must outlive it.
  WorldClient(RaceSetup& setup, GraphicsMultiAPI& driver, SoundMultiAPI* sound, RaceGame& game,
              const LoadingListener& listener);
  ~WorldClient() override;

  void SetHorseState(int index, float distance, float lateral, float trackSpeed, float lateralSpeed) override;
  void Step(float dt) override;
  RaceNetState& NetState() override { return netState_; }

  // The first comes before the frame begins, the second within it.
  void CullScene();
  void RenderFrame();
  void SetRenderQuality(TextureFilter filter);

  // Numbers that name no viewport or no horse change nothing, and give 0 or null.
  RaceViewport* FindViewport(int index);
  int SetCameraFocus(int viewport, int horse);
  int GetCameraFocus(int viewport) const;
  RaceHorse* FindShownHorse(int index) const;
  // For what must keep its distance from a horse on the screen.
  float DrawnDistance(const RaceHorse& horse) const;

  // These go by the first viewport.
  const MshCamera& ActiveCamera() const { return viewports_.front().camera; }
  // Only in a race that has not failed.
  const ShownHorse& FollowedHorse() const { return *shown_[viewports_.front().focus]; }
  // Unlike a ProjectedPoint's, this y runs upward.
  int PickHorse(float x, float y) const;
  ProjectedPoint ProjectToScreen(const Vector3& point) const;

  // The host's race time, as far as it has been played here.
  float GetRaceTime() const { return playbackTime_; }
  float GetRaceSpeed() const { return netState_.TimeScale(); }
  const FieldMotion& Field() const { return field_; }
  RaceWeather GetWeather() const { return weather_; }
  Vector3 StartGatePosition() const;
  std::string GetWorldPath() const;

 private:
  struct VisibleHorse {
    int index = 0;
    float projectedSize = 0;
  };

  // What one viewport's camera sees.
  struct VisibleSet {
    DisplayList world;
    // The nearest first.
    std::vector<VisibleHorse> horses;
  };

  void LoadWorld(SoundMultiAPI* sound);
  void LoadHorseModels();
  void CreateShownHorses();
  void LoadEffects();

  bool HasStates() const { return !netState_.IsFirstPending(); }
  void MoveField(float dt);
  void NoteArrivals();
  void MeasureField();
  void UpdateCameras(float dt);
  void UpdateListener();

  RunnerPose PoseOf(int index) const;
  void CullHorses(const MshCamera& camera, std::vector<VisibleHorse>& visible) const;
  void RenderViewport(RaceViewport& viewport, const VisibleSet& visible);
  void Look(RaceViewport& viewport);
  void DrawOnGround(const RaceViewport& viewport, const VisibleSet& visible);

  GraphicsMultiAPI& driver_;
  RaceWeather weather_;
  std::deque<RaceViewport> viewports_;
  std::vector<VisibleSet> visible_;
  TracksideCameras trackside_;

  BlockPtr<CourseScenery> scenery_;
  BlockPtr<SoundWorld> soundWorld_;
  BlockPtr<RaceActorWorld> actors_;
  BlockPtr<Sky> sky_;
  BlockPtr<HorseModels> models_;
  BlockPtr<HorseShadows> shadows_;
  BlockPtr<SelectionRing> ring_;
  BlockPtr<DirectionalEmitter> rain_;
  BlockPtr<RaceBlocks> blocks_;

  RaceNetState netState_;
  HorseStateSmoother smoother_;
  std::vector<BlockPtr<ShownHorse>> shown_;
  std::vector<RaceHorse*> shownHorses_;
  FieldMotion field_;
  float playbackTime_ = 0;
  float wheelAngle_ = 0;
  // For the next arrival that is not the winner.
  int nextPlace_ = 2;
};

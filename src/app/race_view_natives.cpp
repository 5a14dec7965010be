/*
 * Binds named script functions that read the shown race and steer its cameras. A binding asks
 * world_ for the race when it is called, not when it is bound, so it copes with a race that
 * appears, changes or ends. Without a race or horse it gives a fixed answer, leaves its output
 * untouched or does nothing. The bindings capture this, so the object must live for as long as
 * they can be called.
 */
#include "app/race_view_natives.h"

#include "app/horse_records.h"
#include "race/replication/world_server.h"
#include "race/simulation/race_game.h"
#include "race/simulation/race_setup.h"
#include "race/view/world_client.h"
#include "script/native_binder.h"

namespace {

// A focus step of this value is ignored instead of moving 255 ranks.
constexpr int kNoFocusChange = 255;

float DistanceToNextObstacle(const RaceHorse& horse) {
  const RaceTrack& track = horse.World().Track();
  // An index at or past the count means that no obstacle is left, which is answered with 0.
  if (horse.NextObstacle() >= track.GetObstacleCount()) return 0;
  return track.GetObstacleDistance(horse.NextObstacle()) - horse.motion.distance;
}

// A positive step goes toward the leader, and past it to the last horse.
void ChangeFocus(WorldClient& world, int step) {
  const RaceHorse* followed = world.FindShownHorse(world.GetCameraFocus(0));
  if (!followed || step == kNoFocusChange) return;
  // Ranks count from 1 at the leader, so a step forward is subtracted. The 64-bit sum keeps an
  // extreme step from a script from overflowing.
  int64_t rank = int64_t{followed->standing.rank} - step;
  // Passing either end lands on the opposite end, however large the step: among 8 horses, rank 2
  // with step 5 gives -3 and then 8.
  if (rank > world.HorseCount()) rank = 1;
  if (rank < 1) rank = world.HorseCount();
  // Order() counts from 0 and ranks from 1. The camera focus is a horse's entry index, not its
  // rank.
  world.SetCameraFocus(0, world.Ranking().Order()[rank - 1]->entry.index);
}

// Scales movement to the viewport, so a drag has the same effect at any resolution: a dx of 400 on
// a width of 800 passes 0.5. Both dx and dy are divided by the width, which keeps their steps
// equal.
void MoveCamera(WorldClient& world, float dx, float dy, float dz) {
  const auto width = static_cast<float>(world.Setup().screenViewport->width);
  const auto height = static_cast<float>(world.Setup().screenViewport->height);
  world.FindViewport(0)->MoveOrbit(dx / width, dy / width, dz / height);
}

}  // namespace

RaceViewNatives::RaceViewNatives(const NativeBinder& natives, std::function<WorldClient*()> findWorld)
    : world_(std::move(findWorld)) {
  BindRaceNatives(natives);
  BindHorseNatives(natives);
  BindCameraNatives(natives);
}

// Null means either no race or no shown horse of that index, so callers need one check for both.
RaceHorse* RaceViewNatives::GetRaceHorse(int index) const {
  return world_() ? world_()->FindShownHorse(index) : nullptr;
}

void RaceViewNatives::BindRaceNatives(const NativeBinder& natives) {
  natives.Bind("GetClientRaceSpeed", [this] { return world_() ? world_()->GetRaceSpeed() : 0.0f; });
  natives.Bind("GetRaceTime", [this] { return world_() ? world_()->GetRaceTime() : 0.0f; });
  natives.Bind("GetRaceDistanceTotal", [this] { return world_() ? world_()->Track().Length() : 0.0f; });
  natives.Bind("GetPreRaceCourseInfo", [this](std::span<VM_CValue, 2> out) {
    if (!world_()) return;
    out[0].SetInt(world_()->HorseCount());
    out[1].SetFloat(world_()->Track().Width());
  });
}

void RaceViewNatives::BindHorseNatives(const NativeBinder& natives) {
  const auto bindReading = [&](const char* name, float (*read)(const RaceHorse&)) {
    // The reader is captured by value, because the bound function is called after bindReading has
    // returned.
    natives.Bind(name, [this, read](int index) { return GetRaceHorse(index) ? read(*GetRaceHorse(index)) : 0.0f; });
  };
  bindReading("GetRaceDistanceDone", [](const RaceHorse& horse) { return horse.GetDistanceRun(); });
  bindReading("GetNextObstacleDistance", DistanceToNextObstacle);
  bindReading("GetCravacheReserve", [](const RaceHorse& horse) { return horse.whip.reserve; });

  natives.Bind("SetInfluenceClient", [this](int index, float x, float y) {
    if (RaceHorse* horse = GetRaceHorse(index)) horse->SetInfluence(x, y);
  });
  natives.Bind("UpdateChevalInfo", [this](int index, std::span<VM_CValue, kHorseInfoSize> out) {
    if (const RaceHorse* horse = GetRaceHorse(index)) WriteHorseInfo(*world_(), *horse, out);
  });
  natives.Bind("UpdateChevalInfoDEBUG", [this](int index, std::span<VM_CValue, kHorseDebugInfoSize> out) {
    // The debug values come from the server's horse, not the shown one. Nothing is written unless
    // there is a server world here and both worlds know the index.
    const WorldServer* hosted = world_() ? world_()->Game().GetServerWorld() : nullptr;
    if (hosted && hosted->FindHorse(index) && GetRaceHorse(index))
      WriteHorseDebugInfo(*world_(), hosted->Horse(index), out);
  });
  natives.Bind("GetRaceCourseInfo", [this](std::span<VM_CValue, 3> out) {
    // The first element is an input, the horse's index, and is left as it was; only the other two
    // are results.
    const RaceHorse* horse = GetRaceHorse(out[0].GetInt());
    if (!horse) return;
    out[1].SetFloat(horse->motion.distance);
    out[2].SetFloat(horse->motion.lateral);
  });
  natives.Bind("GetChevalMinimapPosition", [this](std::span<VM_CValue, 2> out) {
    // The position is that of the horse camera 0 follows, so it changes with the focus.
    const RaceHorse* horse = world_() ? GetRaceHorse(world_()->GetCameraFocus(0)) : nullptr;
    if (!horse) return;
    out[0].SetFloat(horse->GetMinimapPosition().x);
    out[1].SetFloat(horse->GetMinimapPosition().z);
  });
}

void RaceViewNatives::BindCameraNatives(const NativeBinder& natives) {
  natives.Bind("SetCameraMode", [this](int camera, bool on) {
    if (RaceViewport* viewport = world_() ? world_()->FindViewport(camera) : nullptr) viewport->usesTrackCameras = on;
  });
  natives.Bind("MouseMoveCamera", [this](float dx, float dy, float dz) {
    if (world_()) MoveCamera(*world_(), dx, dy, dz);
  });
  // Without a race this answers 1, whereas GetCameraFocus answers 0.
  natives.Bind("Pick", [this](float x, float y) { return world_() ? world_()->PickHorse(x, y) : 1; });
  natives.Bind("CameraChangeFocus", [this](int step) {
    if (world_()) ChangeFocus(*world_(), step);
  });
  natives.Bind("GetCameraFocus", [this](int camera) { return world_() ? world_()->GetCameraFocus(camera) : 0; });
  natives.Bind("SetCameraFocus", [this](int camera, int horse) {
    if (world_()) world_()->SetCameraFocus(camera, horse);
    // Returns the index it was given, even when there is no race to apply it to.
    return horse;
  });
}

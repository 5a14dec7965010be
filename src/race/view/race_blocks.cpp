/*
 * Loads the scenes that one race needs and draws them at places reckoned from the track, the field
 * and the race clock. The constructor chooses them by the rules, the race type and the course, and
 * a scene that is not needed stays a null pointer, which the drawing goes by. Update moves only
 * the start car; the other places are fixed or worked out in Draw. An Update has to run before the
 * start, since that is where the car gets its distance from the first horse.
 */
#include "race/view/race_blocks.h"

#include "core/numbers.h"
#include "race/simulation/race_game.h"
#include "race/view/track_frame.h"
#include "race/view/world_client.h"
#include "schema/game_joins.h"

namespace {

const std::string kBlocks = "msh/hippo/blocks/";

// Seconds after the start at which the stalls and the car are taken away.
constexpr float kStartShownFor = 30.0f;
constexpr float kCarLead = 8.0f;
constexpr float kCarAcceleration = 2.0f;
constexpr float kCarRun = 800.0f;
constexpr float kCarFromRail = 10.5f;
constexpr float kWingHinge = 0.9f;
constexpr float kHedgeHalfWidth = 17.5f;
// Metres around the field in which hedges stand. Those of another lap would be run through.
constexpr float kHedgesBehind = 300.0f;
constexpr float kHedgesAhead = 700.0f;
constexpr float kFlagHeight = 2.6f;

// Folds a wing forward about its hinge. The side is -1 for the left one and +1 for the right.
Matrix4 WingFold(float side, float angle) {
  const Vector3 hinge = {side * kWingHinge, 0, 0};
  // The hinge is moved to the origin, the wing turned there, and the hinge moved back. A side of 0
  // puts the hinge at 0 and the angle at 0, so nothing moves.
  return MatrixTranslation(-hinge) * MatrixAxisRotation(Axis::Y, side * angle) * MatrixTranslation(hinge);
}

}  // namespace

RaceBlocks::RaceBlocks(GraphicsMultiAPI& driver, const WorldClient& world, MshRenderScene& lit)
    : driver_(driver),
      world_(world),
      craneDistance_(world.Game().Joins().tracks.cameraDistance[world.Track().TrackKey()]) {
  const RaceTrack& track = world.Track();
  if (world.Rules().isTrot) {
    startCar_ = Load(kBlocks + "car.msh", lit);
  } else {
    stalls_ = Load(kBlocks + (track.IsRightHanded() ? "start_droite.msh" : "start_gauche.msh"), lit);
  }
  faultFlag_ = Load("msh/hippo/Blocks/flag_fault.msh", lit);
  posts_ = Load(kBlocks + "distance.msh", lit);
  for (const int metres : {100, 200, 300, 400, 500}) {
    // With the finish at 2100, the post for 300 stands at 1800. The negative offset puts it across
    // the rail from the track.
    postPlaces_.push_back({FindObject(*posts_, std::to_string(metres)),
                           FrameBesideRail(track, track.FinishDistance() - static_cast<float>(metres), -2.0f)});
  }
  // A camera distance of 0 means that the track has no crane.
  if (craneDistance_ != 0 && track.Kind() == RacecourseKind::National) crane_ = Load(kBlocks + "betacam.msh", lit);
  if (world.Type() == RaceType::Obstacles) {
    hedge_ = Load(kBlocks + (track.RacecourseKey() % 2 != 0 ? "haie_01.msh" : "haie_02.msh"), lit);
  }
  Load("msh/Debug.msh", lit);
}

MshRenderScene* RaceBlocks::Load(const std::string& path, MshRenderScene& lit) {
  // The deque owns the scenes, and adding to its end leaves earlier elements where they are. The
  // pointers that Load returns therefore stay good, which they would not in a vector that grows.
  MshRenderScene& block = scenes_.emplace_back(driver_, path, WorldRenderOptions(world_.Setup()));
  block.ShareLights(lit);
  return &block;
}

void RaceBlocks::SetRenderQuality(TextureFilter filter) {
  for (MshRenderScene& block : scenes_) SetTextureFilter(block, filter);
}

void RaceBlocks::Update(float dt) {
  const RaceHorse& first = *world_.FindShownHorse(0);
  // Until the start, the car is held a fixed lead ahead of this horse and takes over its speed, so
  // that it pulls away without a jump.
  if (first.runState == RunState::BeforeStart) {
    carDistance_ = world_.DrawnDistance(first) + kCarLead;
    carSpeed_ = first.motion.trackSpeed;
    return;
  }
  // However sharply the field gets away, it does not run the car down.
  const HorseMotion& leader = world_.Ranking().Leader().motion;
  // At 12 with a step of 0.5 the car goes to 13, but to 14 if the leader is doing 14.
  carSpeed_ = std::max(carSpeed_ + kCarAcceleration * dt, leader.trackSpeed);
  carDistance_ += carSpeed_ * dt;
}

void RaceBlocks::Draw(const MshCamera& camera) {
  // The constructor loads either the stalls or the car, so this null test also tells which kind of
  // start it is.
  if (world_.GetRaceTime() < kStartTime + kStartShownFor) stalls_ ? DrawStalls(camera) : DrawStartCar(camera);
  for (const auto& [object, place] : postPlaces_) DrawObject(driver_, camera, *posts_, object, place);
  DrawHedges(camera);
  if (crane_) DrawCrane(camera);
  for (const RaceHorse* horse : world_.Ranking().Order()) {
    // The lift is applied before the horse's matrix, so it follows the horse's own up axis.
    if (horse->gait.broken) DrawWhole(camera, faultFlag_, MatrixTranslation({0, kFlagHeight, 0}) * horse->worldMatrix);
  }
}

void RaceBlocks::DrawWhole(const MshCamera& camera, MshRenderScene* block, const Matrix4& placement) {
  // A null block draws nothing, so callers need not test for one.
  for (int object = 0; block && object < std::ssize(block->Objects()); ++object) {
    DrawObject(driver_, camera, *block, object, placement);
  }
}

void RaceBlocks::DrawStalls(const MshCamera& camera) {
  const Matrix4 placement = FrameBesideRail(world_.Track(), world_.Track().StartDistance(), 0);
  // The scene holds the doors in both states, and one is skipped: the open ones before the start,
  // the shut ones after it. The other objects are drawn either way.
  const std::string_view leftOut = world_.GetRaceTime() < kStartTime ? "doors_open" : "doors";
  for (int object = 0; object < std::ssize(stalls_->Objects()); ++object) {
    if (stalls_->Objects()[object].name != leftOut) DrawObject(driver_, camera, *stalls_, object, placement);
  }
}

void RaceBlocks::DrawStartCar(const MshCamera& camera) {
  if (carDistance_ > world_.Track().StartDistance() + kCarRun) return;
  const Matrix4 placement = FrameBesideRail(world_.Track(), carDistance_, kCarFromRail);
  // The wings fold by 0.2 radians a second, reaching the full quarter turn after about 7.9
  // seconds. Before the start the value is negative and is clamped to 0.
  const float fold = std::clamp((world_.GetRaceTime() - kStartTime) * 0.2f, 0.0f, kPi / 2);
  for (int object = 0; object < std::ssize(startCar_->Objects()); ++object) {
    const std::string& name = startCar_->Objects()[object].name;
    // Parts that are not wings get side 0, for which WingFold changes nothing.
    const float side = name == "wing_right" ? 1.0f : (name == "wing_left" ? -1.0f : 0.0f);
    DrawObject(driver_, camera, *startCar_, object, WingFold(side, fold) * placement);
  }
}

// An obstacle's placement is at its left end, with x pointing left.
void RaceBlocks::DrawHedges(const MshCamera& camera) {
  // Reverses x and shifts by half a width: the hedge's middle, x = 0, lands at -17.5, and its
  // point at 17.5 lands at -35, the right end.
  const Matrix4 centred = MatrixFromAxes({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-kHedgeHalfWidth, 0, 0});
  // With the last horse at 1000 and the leader at 1050, hedges between 700 and 1750 are drawn.
  const float from = world_.Ranking().Order().back()->motion.distance - kHedgesBehind;
  const float to = world_.Ranking().Leader().motion.distance + kHedgesAhead;
  for (const Obstacle& obstacle : world_.Track().Obstacles()) {
    if (obstacle.distance > from && obstacle.distance < to) DrawWhole(camera, hedge_, centred * obstacle.placement);
  }
}

void RaceBlocks::DrawCrane(const MshCamera& camera) {
  const RaceTrack& track = world_.Track();
  const Matrix4 beside = FrameBesideRail(track, world_.DrawnDistance(world_.Ranking().Leader()), -craneDistance_);
  // The half turn comes before the placement, so the crane turns on its own origin and stays where
  // it was put.
  DrawWhole(camera, crane_, MatrixAxisRotation(Axis::Y, track.IsRightHanded() ? 0 : kPi) * beside);
}

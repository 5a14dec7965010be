// How a shown race is put together.

#include "actors/sound_world.h"
#include "core/log.h"
#include "race/simulation/race_game.h"
#include "race/simulation/race_setup.h"
#include "race/view/course_scenery.h"
#include "race/view/horse_shadows.h"
#include "race/view/race_actor_world.h"
#include "race/view/race_blocks.h"
#include "race/view/race_sounds.h"
#include "race/view/selection_ring.h"
#include "race/view/shown_horse.h"
#include "race/view/world_client.h"
#include "schema/game_joins.h"
#include "script/message.h"

namespace {

constexpr int kLowWorldDetail = 1;

// The keys of Chargements.
enum class LoadingStage { Course = 1, Horses, Silks, Cameras, Start };

RaceWeather CurrentWeather(RaceGame& game) {
  // Values are held between 0 and 1: -0.5 gives 0 and 1.7 gives 1. A value that is not a number
  // fails the comparison and gives 0 as well.
  const float value = game.Joins().meetingRaces.weather[game.GetCurrentRaceIndex()];
  return {value > 0 ? std::min(value, 1.0f) : 0.0f};
}

}  // namespace

// The loading steps depend on one another. The models need the scenery's light, the shown horses
// need the models' clips, and the shadows need both the models and the sun. Among the members,
// viewports_ must be declared before visible_, which takes its size from it.
WorldClient::WorldClient(RaceSetup& setup, GraphicsMultiAPI& driver, SoundMultiAPI* sound, RaceGame& game,
                         const LoadingListener& listener)
    : RaceWorld(setup, game, "World VL Client"),
      driver_(driver),
      weather_(CurrentWeather(game)),
      viewports_(MakeViewports(setup, Track())),
      visible_(viewports_.size()),
      trackside_(Track()) {
  const auto report = [&](LoadingStage stage, float progress) {
    const GameJoins& joins = game.Joins();
    listener(VM_CMessage("Loading", joins.Text(joins.loadingStages.value[CodeOf(stage)]), progress));
  };
  // Written before anything is loaded, because the scenery, the sky and the models are all given
  // this setup.
  setup.weather = weather_.value;
  report(LoadingStage::Course, 0.25f);
  LoadWorld(sound);
  report(LoadingStage::Cameras, 0.27f);
  sky_ = block_.Create<Sky>(driver, setup);
  report(LoadingStage::Horses, 0.6f);
  LoadHorseModels();
  report(LoadingStage::Silks, 0.95f);
  netState_.DeclareFields();
  netState_.AttachHorses(Horses());
  // No shown horse exists yet, so the sounds can reach one only later.
  if (soundWorld_) AddRaceSounds(*soundWorld_, *this);
  CreateShownHorses();
  report(LoadingStage::Start, 1.0f);
  LoadEffects();
  // This touches the scenery, the sky, the models and the blocks, so it has to wait for
  // LoadEffects, which makes the last of them.
  SetRenderQuality(static_cast<TextureFilter>(setup.textureFilter));
  listener(VM_CMessage("EndLoading"));
  LogPrintf("------------------------- VL : fin de chargement du world ---------------------------------------\n");
}

// Defined here because the header only declares many of the types that the members own.
WorldClient::~WorldClient() = default;

std::string WorldClient::GetWorldPath() const {
  return (Setup().worldDetail == kLowWorldDetail ? "msh/hippo/worlds/lod_bas/" : "msh/hippo/worlds/") +
         Game().Joins().racecourses.mesh[Track().RacecourseKey()];
}

void WorldClient::LoadWorld(SoundMultiAPI* sound) {
  const std::string path = GetWorldPath();
  LogPrintf("------------------------- VL : Chargement du world %s ---------------------------------------\n",
            path.c_str());
  scenery_ = block_.Create<CourseScenery>(driver_, Setup(), path);
  if (sound) soundWorld_ = block_.Create<SoundWorld>(*sound);
  // Without sound, the actors are given a null sound world.
  actors_ = block_.Create<RaceActorWorld>(driver_, soundWorld_.get(), scenery_->Scene().Scene(), *Setup().databases,
                                          Track().Wind());
  actors_->InitFromScene();
  actors_->ShareLights(scenery_->Scene());
}

void WorldClient::LoadHorseModels() {
  models_ = block_.Create<HorseModels>(driver_, Setup(), scenery_->HorseLight());
  const GameJoins& joins = Game().Joins();
  int number = 0;
  // Textures are loaded in the same grid order in which CreateShownHorses numbers the runners,
  // since PoseOf names a runner by that index alone. The numbers passed here start at 1, the
  // indices at 0.
  for (const int entry : EntriesInGridOrder()) {
    models_->LoadTextures(ReadHorseLooks(joins, joins.entries.horse[entry], ++number, Setup().isHandicapTrot));
  }
}

void WorldClient::CreateShownHorses() {
  for (const int entry : EntriesInGridOrder()) {
    // Read before the horse is added, so the first gets 0 and each index is the horse's place in
    // shown_ and shownHorses_.
    const int index = static_cast<int>(shown_.size());
    // The clips come from models_, which is declared before shown_ and is therefore destroyed
    // after it.
    ShownHorse& shown = *shown_.emplace_back(block_.Create<ShownHorse>(*this, entry, index, models_->Clips()));
    if (weather_.IsDusty() && Setup().horseDetail > 1) shown.AddDust(driver_);
    // This address stays good while shown_ grows, because the vector moves only the pointers and
    // not the horses.
    shownHorses_.push_back(&shown.horse);
  }
  Ranking().Fill(shownHorses_);
  Ranking().NumberInOrder();
  for (const RaceViewport& viewport : viewports_) {
    // A viewport's focus may name no runner, and is then passed over.
    if (FindShownHorse(viewport.focus)) shown_[viewport.focus]->ring = RingLook::Highlighted;
  }
}

void WorldClient::LoadEffects() {
  shadows_ = block_.Create<HorseShadows>(driver_, Setup(), *models_, scenery_->Sun().direction);
  ring_ = block_.Create<SelectionRing>(Setup().isHandicapTrot);
  if (weather_.IsRainy()) {
    rain_ = block_.Create<DirectionalEmitter>(driver_, "Textures/FX/rain.tga", ActiveCamera(), Track().Wind());
  }
  blocks_ = block_.Create<RaceBlocks>(driver_, *this, scenery_->Scene());
}

void WorldClient::SetRenderQuality(TextureFilter filter) {
  SetTextureFilter(scenery_->Scene(), filter);
  SetTextureFilter(sky_->Scene(), filter);
  models_->SetRenderQuality(filter);
  blocks_->SetRenderQuality(filter);
}

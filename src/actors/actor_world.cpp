/*
 * Creates the actors that a scene's property sets describe, then updates them, draws them and
 * passes the listener on to the sound world. InitFromScene does the building once: each set
 * becomes a group, and each item whose name is in the database becomes an actor with its emitter,
 * mesh and position. Actors with the same mesh key share one scene from meshScenes_, and
 * emitterCount_ numbers the emitters. Without the database nothing is created; without a sound
 * world the actors are silent and the listener calls do nothing.
 */
#include "actors/actor_world.h"

#include <utility>

#include "actors/sound_tables.h"
#include "actors/sound_world.h"
#include "core/log.h"
#include "core/paths.h"
#include "database/database_manager.h"
#include "scene/render_scene.h"

namespace {

constexpr int kMaxEmitters = 512;
constexpr char kRule[] = "<ActorWorld>\t-------------------------------------------------------\n";

}  // namespace

// The joins are made once for all groups and then read with a row's key. Some follow references on
// the way: meshDirectory goes from a mesh to its directory and takes that row's name.
struct ActorWorld::ActorTables {
  DatabaseInterface& database;
  Join name{database, "STA_actors.actor_sz_enum"};
  Join behaviour{database, "STA_actors.fkIDbehavior"};
  Join mesh{database, "STA_actors.fkIDMSH"};
  Join soundGroup{database, "STA_actors.fkIDsoundgroup"};
  Join meshDirectory{database, "MSH.fkIDdirectory.directory.szDirectory"};
  Join meshFile{database, "MSH.szMSH"};
  Join minRadiusFactor{database, "STA_soundgroups.soundgroup_f_minradiusfactor"};
  Join maxRadiusFactor{database, "STA_soundgroups.soundgroup_f_maxradiusfactor"};
};

ActorWorld::ActorWorld(GraphicsMultiAPI& driver, SoundWorld* soundWorld, const MshScene& scene,
                       DatabaseManager& databases)
    : driver_(driver), soundWorld_(soundWorld), scene_(scene), databases_(databases) {}

ActorWorld::~ActorWorld() = default;

BlockPtr<Actor> ActorWorld::CreateActor(ActorBehaviour behaviour) {
  // The behaviour is a number from the database, cast without a check; every value except Animated
  // ends up as a static actor.
  if (behaviour == ActorBehaviour::Animated) return block_.Create<ActorAnimated>();
  return block_.Create<ActorStatic>();
}

void ActorWorld::InitFromScene() {
  // The mark is set before the database is looked for, so a first call that finds none is also the
  // last that tries.
  if (std::exchange(initialised_, true)) return;
  LogMessage(kLogWorlds, "\n%s<ActorWorld>\t ActorWorld init from MshScene : %s\n%s-\n", kRule, "unknow", kRule);
  DatabaseInterface* database = databases_.GetDatabase(databases_.FindDatabase(kGameDatabaseName));
  if (!database) return LogPrintf("Without the database %s there are no actors or sounds\n", kGameDatabaseName.data());

  if (soundWorld_) {
    // Both steps come before CreateGroups, because CreateEmitter looks up the sound groups and
    // asks the sound world for emitters by index.
    soundWorld_->ReserveEmitters(kMaxEmitters);
    LoadSoundTables(*database, *soundWorld_);
  }
  CreateGroups(*database);
  // Waits until all groups are made, when emitterCount_ has its final value.
  if (soundWorld_) soundWorld_->BuildEmitterList(emitterCount_);
  LogMessage(kLogWorlds, "%s<ActorWorld>\t end of ActorWorld init\n%s-\n", kRule, kRule);
}

void ActorWorld::CreateGroups(DatabaseInterface& database) {
  LogMessage(kLogWorlds, "<ActorWorld>\t* processing Actors...\n");
  const ActorTables tables{database};
  for (const MshPropertySet& set : scene_.propertySets) CreateGroup(tables, set);
  LogMessage(kLogWorlds, "<ActorWorld>\t* end of Actors processing !\n-\n");
}

void ActorWorld::CreateGroup(const ActorTables& tables, const MshPropertySet& set) {
  ActorGroup& group = groups_.emplace_back();
  const int count = static_cast<int>(set.items.size());
  // Slots keep the numbering of the set's items, and a skipped item leaves its slot empty: if the
  // second of three is unknown, the others stay at 0 and 2.
  group.Reserve(count);
  for (int slot = 0; slot < count; ++slot) {
    const MshPropertyItem& item = set.items[slot];
    // The scene supplies valueA, so it is checked against the names before GetName uses it as an
    // index.
    if (!IsIndexOf(item.valueA, scene_.names)) continue;
    const std::string& name = scene_.GetName(item.valueA);
    const int key = tables.name.FindStringData(name);
    // A key of 0 or less is taken to mean that the name has no row.
    if (key <= 0) continue;
    group.Set(slot, PlaceActor(tables, key, item));
    LogMessage(kLogWorlds, "<ActorWorld>\tActor [%i/%i] created ( %s - %s )\n", slot + 1, count, item.name.c_str(),
               name.c_str());
  }
  // Needs the actors' positions, so it comes after all of them are placed.
  group.ComputeBounds();
}

BlockPtr<Actor> ActorWorld::PlaceActor(const ActorTables& tables, int key, const MshPropertyItem& item) {
  BlockPtr<Actor> actor = CreateActor(static_cast<ActorBehaviour>(tables.behaviour.GetInt(key)));
  // The emitter has to be there before SetPosition below, which is the call that places it.
  actor->SetEmitter(CreateEmitter(tables, tables.soundGroup.GetInt(key), item.valueB));
  if (MshRenderScene* scene = MeshScene(tables, tables.mesh.GetInt(key))) {
    actor->SetMesh(block_.Create<MshObjectInstance>(*scene));
  }
  actor->SetPosition(item.vector);
  return actor;
}

SoundEmitter* ActorWorld::CreateEmitter(const ActorTables& tables, int groupKey, float size) {
  const SoundGroup* group = soundWorld_ ? soundWorld_->FindGroup(groupKey) : nullptr;
  SoundEmitter* emitter = group ? soundWorld_->CreateEmitter(emitterCount_) : nullptr;
  if (!emitter) return nullptr;
  // Counts only emitters that were really made, so their indices run on without gaps and the total
  // fits BuildEmitterList.
  ++emitterCount_;
  emitter->SetGroup(group);
  // The group's factors scale with the size of the actor: a factor of 2 and a size of 5 give a
  // distance of 10.
  emitter->SetMinDistance(tables.minRadiusFactor.GetFloat(groupKey) * size);
  emitter->SetMaxDistance(tables.maxRadiusFactor.GetFloat(groupKey) * size);
  return emitter;
}

MshRenderScene* ActorWorld::MeshScene(const ActorTables& tables, int meshKey) {
  // The entry goes in as null before anything is loaded. A mesh without a file name or with a
  // refused path therefore stays null, and later actors with that key get null at once, without
  // another try or log line.
  const auto [place, isNew] = meshScenes_.try_emplace(meshKey);
  if (!isNew || tables.meshFile.GetString(meshKey).empty()) return place->second.get();
  const std::string path = tables.meshDirectory.GetString(meshKey) + "/" + tables.meshFile.GetString(meshKey);
  // On a joining machine the path comes from the host.
  if (IsContainedPath(path)) {
    place->second = block_.Create<MshRenderScene>(driver_, path, MshRenderOptions{.animatedImport = true});
  } else {
    LogPrintf("Mesh file %s lies outside the game's folder\n", path.c_str());
  }
  return place->second.get();
}

void ActorWorld::Update(float elapsed, int frames) {
  const auto update = [=](Actor& actor) { actor.Update(elapsed, frames); };
  for (const ActorGroup& group : groups_) group.Actors().ForEach(update);
  freeActors_.ForEach(update);
}

void ActorWorld::SubmitMeshes() {
  // Without a camera there is nothing to draw for, so the meshes are skipped.
  if (!camera_) return;
  for (const ActorGroup& group : groups_) {
    group.Actors().ForEach([this](const Actor& actor) {
      if (actor.Mesh()) actor.Mesh()->Submit(driver_, *camera_);
    });
  }
}

void ActorWorld::ShareLights(MshRenderScene& lit) {
  // Goes through the scenes and not the actors, so a mesh that many actors share is handled once.
  // Null entries are the meshes that MeshScene did not load.
  for (const auto& [key, scene] : meshScenes_) {
    if (scene) scene->ShareLights(lit);
  }
}

void ActorWorld::SetListenerPosition(const Vector3& position) {
  if (soundWorld_) soundWorld_->SetListenerPosition(position);
}

void ActorWorld::SetListenerVelocity(const Vector3& velocity) {
  if (soundWorld_) soundWorld_->SetListenerVelocity(velocity);
}

void ActorWorld::SetListenerOrientation(const Vector3& front, const Vector3& top) {
  if (soundWorld_) soundWorld_->SetListenerOrientation(front, top);
}

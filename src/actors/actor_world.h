#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "actors/actor.h"

class DatabaseInterface;
class DatabaseManager;
class SoundWorld;
struct MshPropertyItem;
struct MshPropertySet;
struct MshScene;

// The name under which the scripts keep the game database.
inline constexpr std::string_view kGameDatabaseName = "VLServerDB";

// The keys of STA_behaviors.
enum class ActorBehaviour { Static = 1, Animated = 2 };

// The actors that a scene places, as the game database describes them. What it is given must outlive it.
class ActorWorld {
 public:
  // The sound world may be null.
  ActorWorld(GraphicsMultiAPI& driver, SoundWorld* soundWorld, const MshScene& scene, DatabaseManager& databases);
  virtual ~ActorWorld();

  // Also fills the sound world. Only the first call does anything.
  void InitFromScene();
  void Update(float elapsed, int frames);
  // Draws what the camera sees, if there is one.
  void SubmitMeshes();
  void SetCamera(const MshCamera* camera) { camera_ = camera; }
  void ShareLights(MshRenderScene& lit);

  void SetListenerPosition(const Vector3& position);
  void SetListenerVelocity(const Vector3& velocity);
  void SetListenerOrientation(const Vector3& front, const Vector3& top);

  void ReserveFreeActors(int count) { freeActors_.Grow(count); }
  // Null unless that slot is empty.
  Actor* CreateFreeActor(int slot) { return freeActors_.Put(slot, block_.Create<Actor>()); }

  // One for each property set of the scene.
  const std::vector<ActorGroup>& Groups() const { return groups_; }

 protected:
  virtual BlockPtr<Actor> CreateActor(ActorBehaviour behaviour);

  Mem_CBlock block_{"Actor Memory Block", 0x100000};

 private:
  struct ActorTables;

  void CreateGroups(DatabaseInterface& database);
  void CreateGroup(const ActorTables& tables, const MshPropertySet& set);
  BlockPtr<Actor> PlaceActor(const ActorTables& tables, int key, const MshPropertyItem& item);
  SoundEmitter* CreateEmitter(const ActorTables& tables, int groupKey, float size);
  MshRenderScene* MeshScene(const ActorTables& tables, int meshKey);

  GraphicsMultiAPI& driver_;
  SoundWorld* soundWorld_;
  const MshScene& scene_;
  DatabaseManager& databases_;
  const MshCamera* camera_ = nullptr;
  bool initialised_ = false;
  int emitterCount_ = 0;
  // By their key in MSH.
  std::map<int, BlockPtr<MshRenderScene>> meshScenes_;
  std::vector<ActorGroup> groups_;
  OwnedSlots<Actor> freeActors_;
};

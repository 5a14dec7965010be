#pragma once

#include "actors/actor_settings.h"
#include "core/memory_block.h"
#include "race/replication/race_client.h"
#include "race/simulation/race_setup.h"

class Net_CSystem;
class RaceClientActor;
class RaceServerActor;
class WorldServer;

// The race being played: a world and an actor on the hosting machine, an actor alone on one that joins.
struct LiveRace {
  LiveRace();
  ~LiveRace();

  // Without a network a race has no actor, and can only be run headless.
  Net_CSystem* network = nullptr;
  ActorSettings actorSettings;
  int bauds = 0;

  RaceSetup setup;
  bool hosting = false;
  int racesCreated = 0;
  BlockPtr<RaceServerActor> serverActor;
  BlockPtr<RaceClientActor> clientActor;
  BlockPtr<WorldServer> serverWorld;
  // The application's.
  WeakRef<RaceClient> clientWorld;
};

/*
 * Creates, steps, settles and destroys the single race held in live_. A host owns a server world,
 * with a server actor if there is a network, while a joining machine owns just a client actor.
 * SetNetwork has to come before CreateLiveRace, because the actors receive the network and
 * settings when they are created. The methods test for the object they need, so calls made without
 * a race do nothing.
 */
#include "game/live_race.h"

#include "game/game_server.h"
#include "net/connection.h"
#include "race/replication/race_actors.h"
#include "race/replication/world_server.h"
#include "script/message.h"

// Defined here because the header only forward-declares the actors and the world that the members
// own.
LiveRace::LiveRace() = default;
LiveRace::~LiveRace() = default;

void GameServer::SetNetwork(Net_CSystem& network, const ActorSettings& settings) {
  live_.network = &network;
  live_.actorSettings = settings;
}

void GameServer::ClearClientRaceWorld() {
  live_.clientWorld = nullptr;
  if (live_.serverWorld) live_.serverWorld->SetLocalClient(nullptr);
}

void GameServer::CreateLiveRace(bool host) {
  // A hosted world makes a second call do nothing. A leftover client actor does not, so it is
  // destroyed below before a new one is made.
  if (live_.serverWorld) return;
  DestroyLiveRace();
  // This count never goes down, which lets FinishRace notice that another race has replaced its
  // own.
  ++live_.racesCreated;
  live_.hosting = host;
  // The setup must be filled in before the world is created from it.
  live_.setup.databases = &databases_;
  live_.setup.horseCount = db_.meetingRaces.fieldSize[GetCurrentRaceIndex()];
  if (!host) {
    if (live_.network) live_.clientActor = block_.Create<RaceClientActor>(*this, *live_.network, live_.actorSettings);
    return;
  }
  if (live_.network) live_.serverActor = block_.Create<RaceServerActor>(*this, *live_.network, live_.actorSettings);
  live_.serverWorld = block_.Create<WorldServer>(live_.setup, *this);
  live_.serverWorld->SetBandwidth(live_.bauds, 1);
  live_.serverWorld->SetServerActor(live_.serverActor.get());
  live_.serverWorld->PlaceHorsesAtStart();
}

void GameServer::DestroyLiveRace() {
  // The world goes first because it was given a plain pointer to the server actor.
  live_.serverWorld.reset();
  live_.serverActor.reset();
  live_.clientActor.reset();
}

// On the host this attaches the local client world and tells the actor of the player. On a joining
// machine it connects to the peer under the player's login; a null connection skips that part.
void GameServer::ConnectPlayer(int player, const Net_CClient* connection) {
  if (live_.serverWorld) live_.serverWorld->SetLocalClient(GetClientRaceWorld());
  if (live_.serverActor) live_.serverActor->OnClientConnected(player);
  if (live_.clientActor && connection) {
    live_.clientActor->Connect(connection->GetPeerAddress(), db_.players.login[player]);
  }
}

void GameServer::RemoveClient(int player) {
  if (!live_.serverActor) return;
  live_.serverActor->RemoveClient(player);
  // A player who leaves while loading is no client yet, but already has a horse.
  live_.serverActor->OnClientDeleted(player);
}

void GameServer::StepRace(float dt, int steps) {
  if (live_.serverWorld) live_.serverWorld->Advance(dt, steps);
  if (live_.clientActor) live_.clientActor->Tick(dt);
}

void GameServer::SimulateRace(bool finish, float dt, bool record) {
  if (!live_.serverWorld) return;
  // Must be set before the run, which goes through the whole race in one call.
  live_.serverWorld->Ranking().SetRecordsResults(record);
  live_.serverWorld->RunOffline(dt);
  // Without finish, settling and destroying the race are left to the caller, as in
  // PlayMeetingRaces.
  if (finish) FinishRace();
}

bool GameServer::IsHostedRaceOver() const {
  return live_.serverWorld && live_.serverWorld->State() == RaceState::Finished;
}

void GameServer::SettleRace() {
  // A failed race changes no results and pays no bets, but FinishRace still announces and destroys
  // it.
  if (!live_.serverWorld || live_.serverWorld->HasFailed()) return;
  ApplyRaceResults();
  ComputeBetGains();
}

void GameServer::FinishRace() {
  if (!live_.serverWorld) return;
  // Settled before the message goes out, so the handler finds the results already applied.
  SettleRace();
  // The handler may stop this race, and even start the next.
  const int finishedRace = live_.racesCreated;
  SendToRoot(VM_CMessage("RaceFinished"));
  // If the count was 3 and the handler created a race, it is now 4 and the new race is kept. If
  // the handler only destroyed the old race, the count is unchanged and destroying again is
  // harmless.
  if (live_.racesCreated == finishedRace) DestroyLiveRace();
}

void GameServer::SetGameSpeed(float factor) {
  if (live_.serverWorld) live_.serverWorld->SetTimeScale(factor);
}

float GameServer::GetGameSpeed() const { return live_.serverWorld ? live_.serverWorld->TimeScale() : 0.0f; }

RaceHorse* GameServer::GetHostedHorse(int index) const {
  return live_.serverWorld ? live_.serverWorld->FindHorse(index) : nullptr;
}

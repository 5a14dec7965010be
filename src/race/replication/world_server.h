#pragma once

#include "race/replication/race_client.h"
#include "race/replication/race_net_state.h"
#include "race/simulation/race_world.h"

class ActorServer;

// The race as the host simulates it. Online it waits for its players and sends them the state; offline it just runs.
class WorldServer final : public RaceWorld {
 public:
  WorldServer(RaceSetup& setup, RaceGame& game);

  void Advance(float dt, int steps) override;
  // Rides every horse by computer, without waiting or sending, until the race is over or out of time.
  void RunOffline(float dt);

  // Neither is owned, and either may be null.
  void SetServerActor(ActorServer* actor) { serverActor_ = actor; }
  void SetLocalClient(RaceClient* client) { localClient_ = client; }

  // Steps run for each step asked for. A factor that is not finite is ignored.
  void SetTimeScale(float factor);
  float TimeScale() const { return netState_.TimeScale(); }
  // Takes the players off their horses, whichever way it is switched.
  void SetOfflineMode(bool offline);
  void SetBandwidth(int bauds, int clients);
  void SetSendPeriod(float seconds);
  int StepsBetweenSends() const { return stepsBetweenSends_; }

 private:
  bool IsWaitingForPlayers() const;
  // True when a send falls due in these steps.
  bool CountSteps(int steps);
  void FollowPlayerCount();
  void Publish(bool sendIsDue);

  ActorServer* serverActor_ = nullptr;
  WeakRef<RaceClient> localClient_;
  bool offline_ = false;
  int stepsBetweenSends_ = 14;
  int stepCount_ = 0;
  int bauds_ = 56000;
  int clients_ = 0;
  RaceNetState netState_;
};

/*
 * Runs the host's race and decides when its state goes out. A call to Advance() first checks that
 * all players are present, then counts steps to see whether a send is due, simulates, and
 * publishes the result. The send interval follows from the bandwidth, the size of a state and the
 * number of players, and is worked out again when that number changes. Offline, both the waiting
 * and the publishing are skipped.
 */
#include "race/replication/world_server.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_server.h"
#include "core/log.h"
#include "core/numbers.h"
#include "race/simulation/race_game.h"

namespace {

constexpr int kDefaultBauds = 46000;
// However fast the line, a player is sent a state at most this often.
constexpr int kLeastStepsPerRound = 6;

}  // namespace

WorldServer::WorldServer(RaceSetup& setup, RaceGame& game) : RaceWorld(setup, game, "World VL Server") {
  netState_.DeclareFields();
  netState_.AttachHorses(Horses());
  Ranking().Fill(Horses());
}

void WorldServer::Advance(float dt, int steps) {
  if (!offline_ && IsWaitingForPlayers()) return;
  const bool sendIsDue = CountSteps(steps);

  const int wholeScale = ToInt(TimeScale());
  RaceWorld::Advance(dt, SaturateToInt(int64_t{steps} * wholeScale));
  // The part of the scale beyond whole steps becomes one shorter step: at a scale of 1.25, one
  // step asked for gives a full step and another of a quarter dt.
  if (const float fraction = TimeScale() - static_cast<float>(wholeScale); fraction > 0) Step(fraction * dt);

  if (!offline_) Publish(sendIsDue);
}

void WorldServer::RunOffline(float dt) {
  SetOfflineMode(true);
  SetTimeScale(1.0f);
  while (State() != RaceState::Finished && StateTimer() < kRaceTimeLimit) Advance(dt, 1);
  SetOfflineMode(false);
}

void WorldServer::SetTimeScale(float factor) {
  if (std::isfinite(factor)) netState_.SetTimeScale(factor);
}

void WorldServer::SetOfflineMode(bool offline) {
  offline_ = offline;
  for (RaceHorse* horse : Horses()) horse->SetController(0);
}

void WorldServer::SetBandwidth(int bauds, int clients) {
  bauds_ = bauds > 0 ? bauds : kDefaultBauds;
  clients_ = clients;
  const int bytesPerHorse = netState_.BitsPerHorse() / 8;
  const float statesPerSecond =
      static_cast<float>(bauds_) / static_cast<float>(bytesPerHorse * 8 * kMaxRunners) / static_cast<float>(clients);
  // The 6 cancels out in SetSendPeriod(), leaving 50 steps a second divided by the states per
  // second. At 5 states a second this passes 0.6, which gives 10 steps a round; with two players a
  // send is then due every 5 steps.
  SetSendPeriod(6.0f / (50.0f / statesPerSecond));
}

// The players are served in turn, so the more there are, the more often one is due.
void WorldServer::SetSendPeriod(float seconds) {
  const int stepsPerRound = std::max(ToInt(6.0f / seconds), kLeastStepsPerRound);
  // At least 1, because CountSteps() divides by it.
  stepsBetweenSends_ = std::max(stepsPerRound / std::max(Game().GetPlayerCount(), 1), 1);
}

bool WorldServer::IsWaitingForPlayers() const {
  const int present = (serverActor_ ? serverActor_->GetConnectCount() : 0) + (localClient_ ? 1 : 0);
  return present < Game().GetPlayerCount();
}

bool WorldServer::CountSteps(int steps) {
  // The very first step sends at once instead of waiting out an interval.
  bool sendIsDue = stepCount_ == 0 && steps > 0;
  for (int step = 0; step < steps; ++step) {
    if (++stepCount_ % stepsBetweenSends_ != 0) continue;
    sendIsDue = true;
    FollowPlayerCount();
  }
  return sendIsDue;
}

void WorldServer::FollowPlayerCount() {
  const int players = Game().GetPlayerCount();
  const int clients = std::max(1, players - 1);
  // SetBandwidth() stores the new client count, so the interval is recomputed only when the number
  // changes.
  if (players <= 0 || clients == clients_) return;
  SetBandwidth(bauds_, clients);
  LogPrintf("[WorldServer] UDP flow update : %f msec\n", stepsBetweenSends_ * 20.0);
}

void WorldServer::Publish(bool sendIsDue) {
  // The state is packed for the local client at every frame, but made into a datagram only by the actor.
  netState_.SetNetwork(nullptr);
  netState_.Send(RaceTime());
  if (sendIsDue && serverActor_) serverActor_->SendActorState(netState_, RaceTime());
  if (!localClient_) return;
  RaceNetState& local = localClient_.Get()->NetState();
  local.TakeBits(netState_);
  local.SetTimeScale(TimeScale());
  local.ApplyLocal(netState_.Header());
}

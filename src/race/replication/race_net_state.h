#pragma once

#include <span>

#include "actors/net_actor_state.h"

class RaceHorse;

// The state of every horse as one message: field by field, and within a field from the last horse to the first.
class RaceNetState final : public NetActorState {
 public:
  RaceNetState();

  void DeclareFields() override;
  // The horses that are written from, or read into. The array stays the caller's.
  void AttachHorses(std::span<RaceHorse* const> horses) { horses_ = horses; }
  int BitsPerHorse() const { return codec_.GetDirtyBits(); }

  // The speed at which the host runs the race.
  float TimeScale() const { return Header().rateFactorA; }
  void SetTimeScale(float factor) { Header().rateFactorA = factor; }

 private:
  int ItemCount() const override { return static_cast<int>(horses_.size()); }
  void Read() override;
  void Write() override;

  std::span<RaceHorse* const> horses_;
};

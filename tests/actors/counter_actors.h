/*
 * Provides a minimal state and a client for the protocol tests. The client passes incoming data to
 * its state and keeps the stamp of each one that was applied.
 */
#pragma once

#include <vector>

#include "actors/actor_client.h"
#include "actors/net_actor_state.h"

// The simplest of states: up to four counters of 16 bits.
class CounterState final : public NetActorState {
 public:
  explicit CounterState(std::vector<int> values = {0, 0}) : NetActorState(1, 4), counters(std::move(values)) {
    DeclareFields();
  }

  void DeclareFields() override {
    codec_.SetField(0, false, 16, 0, 0);
    codec_.SetDirty(0, true);
  }

  std::vector<int> counters;

 private:
  int ItemCount() const override { return static_cast<int>(counters.size()); }
  // The number of counters comes from the vector as it stands, not from the packet, so both ends
  // must hold equally many.
  void Read() override {
    for (int& counter : counters) counter = codec_.ReadInt(0);
  }
  void Write() override {
    for (const int counter : counters) codec_.WriteInt(counter, 0);
  }
};

class CounterClient final : public ActorClient {
 public:
  using ActorClient::ActorClient;

  CounterState state;
  std::vector<float> stamps;  // of the states that were applied
  int handedOn = 0;

 private:
  void OnActorData(uint32_t /*firstWord*/, ByteView data) override {
    // Counted before Receive decides, so refused states are included.
    ++handedOn;
    if (state.Receive(data)) stamps.push_back(state.Header().stamp);
  }
};

// Both counters hold the same value.
inline Bytes StatePacket(const ActorStateHeader& header, uint16_t value = 1) {
  Bytes packet;
  AppendValue(packet, header);
  // The two values left out are zero, which gives the same closing zero word that a sent state
  // has.
  AppendValue(packet, std::array<uint16_t, 4>{value, value});
  return packet;
}

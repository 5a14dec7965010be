#pragma once

#include <cstdint>

#include "core/bit_field_codec.h"

class Net_CSystem;

// The first 16 bytes of a state on the wire. The packed fields follow, in whole 32-bit words.
struct ActorStateHeader {
  uint32_t flags = 0;
  float rateFactorA = 1.0f;
  float rateFactorB = 1.0f;
  float stamp = 0.0f;  // the sender's time, in seconds
};
static_assert(sizeof(ActorStateHeader) == 16);

// When states have arrived, and how the receiver's clock stands against their stamps. All times are seconds.
struct ActorStateTiming {
  bool fresh = false;
  float lastStamp = 0.0f;
  float lastArrival = 0.0f;  // 0 until there has been one
  float measuredInterval = 0.0f;
  float smoothedInterval = 0.0f;
  float anchorA = 0.0f;
  float anchorB = 0.0f;
  float refA = 0.0f;
  float refB = 0.0f;  // the last stamp, carried forward by the interpolator
  float progress = 0.0f;
  bool pending = false;  // the interpolator has not seen the last state yet
  float rateA = 1.0f;
  float rateB = 0.0f;
};

// A state that the host packs into bit fields and its clients unpack. A subclass says what the fields are.
class NetActorState {
 public:
  NetActorState(int fieldsPerItem, int maxItems);
  virtual ~NetActorState() = default;

  virtual void DeclareFields() = 0;

  // Packs the owner's objects. With a network, the compressed frame is left in its FrameOut.
  void Send(float stamp);
  // False when the packet was dropped, which changes nothing: it is too short, its header is not finite, or it is
  // older than the very first state.
  virtual bool Receive(ByteView packet);
  // For the host's own view, which needs no packet: TakeBits of the sending state, then ApplyLocal of its header.
  void TakeBits(const NetActorState& source);
  virtual void ApplyLocal(const ActorStateHeader& header);

  void SetNetwork(Net_CSystem* network) { network_ = network; }
  ActorStateHeader& Header() { return header_; }
  const ActorStateHeader& Header() const { return header_; }
  ActorStateTiming& Timing() { return timing_; }
  // No state has been applied yet.
  bool IsFirstPending() const { return firstPending_; }
  // Exactly one has.
  bool IsJustStarted() const { return justStarted_; }

 protected:
  // How many items Read and Write go through, and so how long a packet must be.
  virtual int ItemCount() const = 0;
  virtual void Read() = 0;
  virtual void Write() = 0;

  BitFieldCodec codec_;

 private:
  void LoadBits(ByteView bits);
  void Apply(const ActorStateHeader& header, bool rateChanged);
  void MeasureInterval();

  bool firstPending_ = true;
  bool justStarted_ = false;
  Net_CSystem* network_ = nullptr;
  ActorStateHeader header_;
  ActorStateTiming timing_;
};

/*
 * Packs a state's fields for sending and unpacks arriving ones, while measuring how states arrive.
 * The subclass writes and reads the fields through the shared codec, which has to be cleared
 * before it is filled and rewound before it is read. A received packet and the host's own copied
 * bits end in the same apply step, which brings the timing up to date before the fields are read.
 */
#include "actors/net_actor_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/stopwatch.h"
#include "net/net_system.h"

namespace {

constexpr float kShortestInterval = 0.0333334f;
constexpr float kLongestInterval = 1.2f;
// A clock that has drifted this far is set again, unless the states had stalled for longer than that.
constexpr float kMaxDrift = 0.3f;
constexpr float kStallInterval = 1.8f;

// One word more than the full ones: 31 bits take 4 bytes, while 32 and 33 both take 8.
size_t PayloadSize(size_t bits) { return sizeof(uint32_t) * (bits / 32 + 1); }

bool IsFinite(const ActorStateHeader& header) {
  return std::isfinite(header.rateFactorA) && std::isfinite(header.rateFactorB) && std::isfinite(header.stamp);
}

}  // namespace

NetActorState::NetActorState(int fieldsPerItem, int maxItems)
    : codec_(fieldsPerItem, PayloadSize(size_t{32} * fieldsPerItem * maxItems)) {}

void NetActorState::Send(float stamp) {
  codec_.ClearBuffer();
  Write();
  header_.stamp = stamp;
  if (!network_) return;
  const ByteView bits = codec_.Buffer();
  network_->AppendFrameData(AsBytes(&header_, sizeof header_));
  network_->AppendFrameData(bits.first(std::min(bits.size(), PayloadSize(codec_.BitPosition()))));
  network_->CompressFrame();
}

bool NetActorState::Receive(ByteView packet) {
  ByteReader reader(packet);
  const auto header = reader.Read<ActorStateHeader>();
  const ByteView bits = reader.Take(PayloadSize(static_cast<size_t>(codec_.GetDirtyBits()) * ItemCount()));
  if (reader.Failed() || !IsFinite(header) || (justStarted_ && header.stamp < timing_.lastStamp)) return false;
  header_ = header;
  LoadBits(bits);
  // The rate is compared here because Apply overwrites the old one.
  Apply(header, header.rateFactorA != timing_.rateA);
  return true;
}

void NetActorState::TakeBits(const NetActorState& source) { LoadBits(source.codec_.Buffer()); }

void NetActorState::ApplyLocal(const ActorStateHeader& header) { Apply(header, false); }

void NetActorState::LoadBits(ByteView bits) {
  codec_.ClearBuffer();
  std::ranges::copy(bits.first(std::min(bits.size(), codec_.Buffer().size())), codec_.Buffer().begin());
}

void NetActorState::Apply(const ActorStateHeader& header, bool rateChanged) {
  timing_.lastStamp = timing_.refB = header.stamp;
  MeasureInterval();
  // How far the stamps have moved against the anchors: refs 0.5 apart and anchors 0.1 apart give
  // 0.4, which resets the anchors unless the states had stalled.
  const float drift = std::abs((timing_.refB - timing_.refA) - (timing_.anchorB - timing_.anchorA));
  if (rateChanged || (timing_.measuredInterval <= kStallInterval && drift >= kMaxDrift)) {
    timing_.anchorA = timing_.refA;
    timing_.anchorB = timing_.refB;
  }
  timing_.rateA = header.rateFactorA;
  timing_.rateB = header.rateFactorB;
  timing_.progress = 0.0f;
  timing_.pending = true;
  timing_.fresh = true;

  codec_.Rewind();
  Read();
  // True after the first state, false from the second on.
  justStarted_ = std::exchange(firstPending_, false);
}

void NetActorState::MeasureInterval() {
  const float now = GetSeconds();
  // The first arrival has nothing to be measured from, so it counts as the shortest interval.
  timing_.measuredInterval = timing_.lastArrival == 0.0f ? kShortestInterval : now - timing_.lastArrival;
  timing_.smoothedInterval = std::clamp(timing_.measuredInterval, kShortestInterval, kLongestInterval);
  timing_.lastArrival = now;
}

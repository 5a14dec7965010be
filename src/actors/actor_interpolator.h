#pragma once

struct ActorStateTiming;

// The clock by which shown actors follow received ones. Each frame: Advance, the subclass's own smoothing of every
// actor, then Commit. All times are seconds.
class ActorInterpolator {
 public:
  virtual ~ActorInterpolator() = default;

  void Advance(ActorStateTiming& timing, float dt, int count);
  void Commit(ActorStateTiming& timing) const;

  // There is something to play.
  bool IsActive() const { return rate_ > 0.0f; }

 protected:
  ActorInterpolator() = default;

  float rate_ = 0.0f;          // the sender's seconds per second of ours
  float offset_ = 0.0f;        // how far a new state is ahead of the clock; 0 in frames without one
  float lastDtWord_ = 0.0f;    // the frame's time in frames without a new state, else 0
  float step_ = 0.0f;          // the sender's time that this frame covers
  float lastDt_ = 0.0f;        // our time that it covers
  float progressSeen_ = 0.0f;  // time played since the last state, at the start of the frame
  float commitValue_ = 0.0f;   // the same at its end, for the subclass to set
  float interval_ = 0.0f;      // between two states
};

/*
 * Picks a clip for body, jockey and sulky and keeps a clock for each, in seconds of the clip.
 * AdvanceAnimation moves the clocks and, where a clip has run out, picks the next from the horse's
 * run state, speed and whip. The horse's callbacks start all three afresh at once. Off the run,
 * jockey and sulky copy the body's entry, so the body is picked first.
 */
#include "race/view/horse_animation.h"

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "race/simulation/race_world.h"

namespace {

// Seconds of a running clip.
constexpr float kStride = 0.5f;
constexpr float kSlowestLegSpeed = 4.0f;
constexpr float kCleanJumpChance = 0.8f;
constexpr float kCelebrationChance = 0.4f;

}  // namespace

HorseAnimation::HorseAnimation(RaceHorse& horse, const ClipTables& tables) : horse_(horse), tables_(tables) {
  horse.SetModel(this);
  PickAllClips();
}

bool HorseAnimation::IsRunning() const {
  return horse_.runState != RunState::BeforeStart && horse_.runState != RunState::Jumping;
}

void HorseAnimation::AdvanceAnimation(float dt) {
  const float speed = std::max(std::abs(horse_.motion.speed), kSlowestLegSpeed);
  // A speed of 15 against a reference of 10 moves the clocks 1.5 seconds for each second. Below 4
  // metres a second the legs keep the pace of 4.
  const float step = IsRunning() ? speed * dt / Clip(kBodyChannel).referenceSpeed : dt;
  for (ChannelState& channel : channels_) channel.time += step;

  // In the stalls and over a hedge, horse and jockey play one clip together.
  if (Entry(kBodyChannel) > kClipFast) {
    if (!HasRunOut(kBodyChannel)) return;
    // The state has to change before the pick, or the horse would be given another jump.
    if (Entry(kBodyChannel) >= kClipJump) horse_.runState = RunState::Running;
    return PickAllClips();
  }
  for (const Channel channel : {kBodyChannel, kJockeyChannel, kSulkyChannel}) {
    if (HasRunOut(channel)) PickClip(channel);
  }
}

bool HorseAnimation::HasRunOut(Channel channel) const {
  const float rate = Entry(channel) == kClipHeldPose ? heldPoseRate_ : Clip(channel).framesPerSecond;
  return channels_[channel].time * rate >= static_cast<float>(Clip(channel).frameCount);
}

// Each clip starts afresh when the last runs out, so the channels drift apart. Drawn as they stand, the jockey would
// come down as the horse goes up.
float HorseAnimation::ShownTime(Channel channel) const {
  const float time = channels_[channel].time;
  if (Entry(channel) == kClipHeldPose) return 0;
  if (channel == kBodyChannel || Entry(kBodyChannel) > kClipFast) return time;
  // The shift is at most half a stride: with the body at 0.7 and the jockey at 0.1, the remainder
  // of 0.6 is 0.1, so the jockey is shown at 0.2, in phase with 0.7. Near a clip's start the
  // result can fall below zero, and then counts back from the clip's end.
  const float inStep = time + std::remainder(channels_[kBodyChannel].time - time, kStride);
  return inStep < 0 ? inStep + static_cast<float>(Clip(channel).frameCount) / Clip(channel).framesPerSecond : inStep;
}

void HorseAnimation::PickAllClips() {
  for (const Channel channel : {kBodyChannel, kJockeyChannel, kSulkyChannel}) PickClip(channel);
}

void HorseAnimation::PickClip(Channel channel) {
  if (IsRunning()) {
    SetClip(channel, PickRunningClip(channel));
  } else if (channel != kBodyChannel) {
    SetClip(channel, Entry(kBodyChannel));
  } else {
    SetClip(channel, horse_.runState == RunState::Jumping ? PickJumpClip() : PickWaitingClip());
  }
}

ClipEntry HorseAnimation::PickWaitingClip() {
  if (horse_.World().Rules().isTrot) return kClipSlow;
  const float draw = RandUnit();
  heldPoseRate_ = 0.8f + 0.4f * RandUnit();
  if (draw < 0.15f) return kClipWaitingA;
  return draw < 0.3f ? kClipWaitingB : kClipHeldPose;
}

ClipEntry HorseAnimation::PickJumpClip() const {
  // A player's horse never stumbles here; the others do in about one jump of five.
  return horse_.IsPlayerControlled() || RandUnit() < kCleanJumpChance ? kClipJump : kClipStumble;
}

ClipEntry HorseAnimation::PickRunningClip(Channel channel) {
  if (channel == kJockeyChannel) {
    // Strokes are shown one to a clip, so several given at once are worked off in turn as the
    // jockey's clips run out.
    if (strokesShown_ < horse_.whip.strokesGiven) {
      ++strokesShown_;
      return kClipWhip;
    }
    if (horse_.runState == RunState::Won && RandUnit() < kCelebrationChance) {
      return RandBelow(2) == 0 ? kClipVictoryA : kClipVictoryB;
    }
  }
  for (const ClipEntry gait : {kClipSlow, kClipNormal}) {
    // The body's reference speeds decide for the other channels too. With references of 8 and 14,
    // a speed of 12 gives kClipNormal and 15 gives kClipFast.
    if (tables_[kBodyChannel][gait].referenceSpeed >= horse_.motion.speed) return gait;
  }
  return kClipFast;
}

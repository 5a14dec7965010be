#pragma once

#include "race/simulation/race_horse.h"
#include "race/view/clip_tables.h"

// Chooses and times the clips of one shown horse, whose display it is.
class HorseAnimation final : public HorseDisplay {
 public:
  // Both must outlive it.
  HorseAnimation(RaceHorse& horse, const ClipTables& tables);

  void AdvanceAnimation(float dt);

  ClipEntry Entry(Channel channel) const { return channels_[channel].entry; }
  const ClipInfo& Clip(Channel channel) const { return tables_[channel][Entry(channel)]; }
  // The seconds into its clip at which the channel is drawn.
  float ShownTime(Channel channel) const;

 private:
  struct ChannelState {
    ClipEntry entry = kClipSlow;
    float time = 0;
  };

  void OnRunning() override { PickAllClips(); }
  void OnTakeOff() override { PickAllClips(); }

  void PickAllClips();
  void PickClip(Channel channel);
  void SetClip(Channel channel, ClipEntry entry) { channels_[channel] = {entry}; }
  ClipEntry PickWaitingClip();
  ClipEntry PickJumpClip() const;
  ClipEntry PickRunningClip(Channel channel);
  bool HasRunOut(Channel channel) const;
  bool IsRunning() const;

  RaceHorse& horse_;
  const ClipTables& tables_;
  std::array<ChannelState, kChannelCount> channels_;
  // Frames a second of the held pose, which has one.
  float heldPoseRate_ = 1;
  int strokesShown_ = 0;
};

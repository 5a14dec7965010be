#pragma once

#include <array>
#include <memory>

#include "sound/sound_device.h"

// One play of a sample. This plain kind is heard the same from everywhere.
class DXSoundVoice {
 public:
  virtual ~DXSoundVoice() = default;

  void AttachBufferSet(std::unique_ptr<DXSoundBufferSet> set) { set_ = std::move(set); }
  void Play(bool loop) { set_->RestoreAndPlay(loop); }
  void Stop() { Buffer().Stop(); }
  bool IsPlaying() const { return Buffer().IsPlaying(); }

  // These take effect at the next Attenuate.
  void SetPosition(const Vector3& position) { position_ = position; }
  void SetVelocity(const Vector3& velocity) { velocity_ = velocity; }
  void SetMinDistance(float distance) { minDistance_ = distance; }
  void SetMaxDistance(float distance) { maxDistance_ = distance; }
  virtual void Attenuate(const Vector3& /*listener*/) {}

 protected:
  platform::AudioVoice& Buffer() const { return *set_->GetBuffer(0); }

  Vector3 position_;
  Vector3 velocity_;
  float minDistance_ = 0;
  float maxDistance_ = 0;

 private:
  std::unique_ptr<DXSoundBufferSet> set_;
};

// Fades with distance, and has no direction.
class DXSoundVoice2D final : public DXSoundVoice {
 public:
  void Attenuate(const Vector3& listener) override;
};

// Placed in space by the mixer, and mute beyond its maximum distance.
class DXSoundVoice3D final : public DXSoundVoice {
 public:
  void Attenuate(const Vector3& listener) override;
};

// A place that sounds come from. Its voices belong to their pools.
class DXSoundSource {
 public:
  static constexpr int kMaxVoices = 6;

  DXSoundSource(float minDistance, float maxDistance) : minDistance_(minDistance), maxDistance_(maxDistance) {}

  // Negative when all are taken.
  int FindFreeVoiceSlot() const;
  void SetVoice(int slot, DXSoundVoice& voice);
  void ForgetVoice(const DXSoundVoice& voice);
  // Null where a slot is free.
  const std::array<DXSoundVoice*, kMaxVoices>& Voices() const { return voices_; }

  void SetPosition(const Vector3& position);
  void SetVelocity(const Vector3& velocity);

  void Release();
  bool IsReleased() const { return released_; }

 private:
  std::array<DXSoundVoice*, kMaxVoices> voices_ = {};
  Vector3 position_;
  float minDistance_;
  float maxDistance_;
  bool released_ = false;
};

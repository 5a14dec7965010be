/*
 * Passes a source's place and distances on to its voices and turns them into what the listener
 * hears. The source copies its settings into the voices in its slots, and Attenuate applies them
 * to the buffer, so a voice needs its buffer set attached first.
 */
#include "sound/sound_voice.h"

#include <algorithm>

void DXSoundVoice2D::Attenuate(const Vector3& listener) {
  // With distances of 10 and 110, a listener 60 away gets 1000 - 6000 = -5000, a gain of about
  // 0.003.
  Buffer().SetGain(GainFromVolume(VolumeAtDistance((position_ - listener).Length(), minDistance_, maxDistance_)));
}

void DXSoundVoice3D::Attenuate(const Vector3& listener) {
  Buffer().Place(ToAudioVector(position_), ToAudioVector(velocity_), minDistance_, maxDistance_);
  Buffer().SetGain((position_ - listener).Length() <= maxDistance_ ? 1 : 0);
}

int DXSoundSource::FindFreeVoiceSlot() const {
  const auto free = std::ranges::find(voices_, nullptr);
  return free == voices_.end() ? -1 : static_cast<int>(free - voices_.begin());
}

void DXSoundSource::SetVoice(int slot, DXSoundVoice& voice) {
  // at throws for the -1 that FindFreeVoiceSlot gives when all slots are taken, so callers must
  // test for it.
  voices_.at(slot) = &voice;
  voice.SetMinDistance(minDistance_);
  voice.SetMaxDistance(maxDistance_);
  voice.SetPosition(position_);
}

void DXSoundSource::ForgetVoice(const DXSoundVoice& voice) { std::ranges::replace(voices_, &voice, nullptr); }

void DXSoundSource::SetPosition(const Vector3& position) {
  position_ = position;
  for (DXSoundVoice* voice : voices_) {
    if (voice) voice->SetPosition(position);
  }
}

void DXSoundSource::SetVelocity(const Vector3& velocity) {
  for (DXSoundVoice* voice : voices_) {
    if (voice) voice->SetVelocity(velocity);
  }
}

void DXSoundSource::Release() {
  released_ = true;
  // The stopped voices stay in their slots until ForgetVoice takes them out.
  for (DXSoundVoice* voice : voices_) {
    if (voice) voice->Stop();
  }
}

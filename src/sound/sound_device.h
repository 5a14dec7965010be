#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "platform/audio/audio_voice.h"
#include "sound/sound_command.h"
#include "sound/volume.h"

// Names an output in the options. All zeros is the system's default.
using SoundGuid = std::array<int32_t, 4>;
// Plays nowhere: the mix is fetched through DXSoundDevice::Render.
constexpr SoundGuid kOfflineSoundDevice = {0, 0, 0, 1};

enum class Sound3DMode { None, NoVirtualization, LightHrtf, FullHrtf };

// The mixer converts whatever it is given, so outputs differ only in this much.
struct DXSoundDeviceInfo {
  std::string description;
  SoundGuid guid = {};
  int mixingBuffers = 0;
  int buffers3D = 0;
};

// The default output first.
std::vector<DXSoundDeviceInfo> ListSoundDevices();

// A copy of a sample, and one or more buffers that can each play it.
class DXSoundBufferSet {
 public:
  explicit DXSoundBufferSet(int count) : buffers_(count) {}

  bool Fill(ByteView samples, const platform::AudioFormat& format) { return data_.Fill(samples, format); }
  // On the first idle buffer; when all are busy, on any of them. Our buffers are never lost, so none needs restoring.
  void RestoreAndPlay(bool loop);
  // Null outside the set.
  platform::AudioVoice* GetBuffer(int index) { return IsIndexOf(index, buffers_) ? &buffers_[index] : nullptr; }

 private:
  platform::AudioBuffer data_;
  std::deque<platform::AudioVoice> buffers_;
};

// An open output. It must outlive its buffer sets.
class DXSoundDevice {
 public:
  // A real output keeps its own format, which spares the music a resampling; the offline one takes the given rate.
  [[nodiscard]] bool Initialize(const SoundGuid& guid, Sound3DMode mode, const platform::AudioFormat& primaryFormat);

  int GetPrimaryVolume() const { return primaryVolume_; }
  void SetPrimaryVolume(int volume);
  void SetListener(const SoundListenerState& listener);

  // Null when the samples cannot be played.
  std::unique_ptr<DXSoundBufferSet> CreateBufferSet(ByteView samples, const platform::AudioFormat& format, int count);

  std::vector<float> Render(int frames) { return mixer_->Render(frames); }

 private:
  std::unique_ptr<platform::AudioDevice> mixer_;
  int primaryVolume_ = kFullVolume;
};

inline platform::AudioVector ToAudioVector(const Vector3& v) { return {v.x, v.y, v.z}; }

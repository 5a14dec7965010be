#pragma once

#include <array>
#include <optional>
#include <vector>

#include "sound/mp3_player.h"
#include "sound/sound_multi_api.h"
#include "sound/sound_voice.h"
#include "sound/wave_file.h"

struct DXSoundSample {
  platform::AudioFormat format;
  Bytes data;
};

// Samples, positional sources, three pools of voices and the music, on a real device.
class DXSound final : public SoundMultiAPI {
 public:
  // The resources stand in for WAV files that are not on disk, and must outlive this.
  explicit DXSound(VM_CParser* scripts, std::span<const ProgramResource> resources = {})
      : SoundMultiAPI(scripts), resources_(resources) {}

  int EnumerateDevices();
  // Null outside the list.
  const DXSoundDeviceInfo* GetDevice(int index) const;
  // Falls back on the default output. When that fails too, the game goes on in silence.
  bool StartDevice(const SoundGuid& guid, Sound3DMode mode, int voicesPerPool);
  DXSoundDevice& Device() { return device_; }

  bool IsReady() const override { return ready_; }
  bool StartMp3Player(std::string_view directory) override;
  bool IsMp3Ended() const override { return !music_ || music_->HasEnded(); }
  bool ExecuteCommands(const SoundCommand& first) override;
  void Update() override;

 private:
  static constexpr size_t kMaxDevices = 16;
  static constexpr size_t kMaxSamples = 128;
  static constexpr size_t kMaxSources = 32;
  static constexpr size_t kOneShotVoices = 8;

  // Null where a place is free.
  using VoicePool = std::vector<BlockPtr<DXSoundVoice>>;

  // Every play has a voice of its own, so the pools also bound the queue.
  struct QueuedPlay {
    DXSoundVoice* voice;
    bool loop;
  };

  bool Execute(SoundCommandCode code, SoundCommandParams& parameters);
  bool ExecuteOnMusic(SoundCommandCode code, SoundCommandParams& parameters);
  bool ExecuteOnListener(SoundCommandCode code, const SoundListenerState& state);

  bool LoadSample(SoundCommandParams& parameters);
  const DXSoundSample* FindSample(int index) const;
  bool CreateSource(SoundCommandParams& parameters);
  bool ReleaseSource(SoundCommandParams& parameters);
  DXSoundSource* FindSource(int handle);

  template <typename Voice>
  DXSoundVoice* CreateVoice(VoicePool& pool, int sampleIndex);
  DXSoundVoice* AcquireVoice(const SoundCommandParams& parameters);
  bool PlayOneShot2D(int sampleIndex);
  bool QueuePlay(DXSoundVoice* voice, bool loop);
  void StartQueuedPlays();
  void ReclaimVoices();

  std::span<const ProgramResource> resources_;
  std::vector<DXSoundDeviceInfo> devices_;
  DXSoundDevice device_;
  bool ready_ = false;
  Sound3DMode mode3D_ = Sound3DMode::None;
  SoundListenerState listener_;

  std::array<std::optional<DXSoundSample>, kMaxSamples> samples_;
  std::array<std::optional<DXSoundSource>, kMaxSources> sources_;
  VoicePool oneShotVoices_;
  VoicePool voices3D_;
  VoicePool voices2D_;
  std::vector<QueuedPlay> queue_;
  std::optional<Mp3Player> music_;
};

#pragma once

#include <cstdint>
#include <span>

#include "platform/audio/audio_device.h"

namespace platform {

// Samples that the mixer holds a copy of. It must outlive the voices that play it.
class AudioBuffer {
 public:
  AudioBuffer();
  ~AudioBuffer();
  AudioBuffer(const AudioBuffer&) = delete;
  AudioBuffer& operator=(const AudioBuffer&) = delete;

  // Mono or stereo, of 8 or 16 bits.
  bool Fill(std::span<const uint8_t> samples, const AudioFormat& format);
  unsigned Name() const { return name_; }

 private:
  unsigned name_ = 0;
};

// One sound at a time. It is heard the same from everywhere until it is placed.
class AudioVoice {
 public:
  AudioVoice();
  ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  void SetGain(float gain);
  // Beyond the minimum distance the gain falls with the inverse of the distance, as far as the maximum.
  void Place(const AudioVector& position, const AudioVector& velocity, float minDistance, float maxDistance);

  void Play(const AudioBuffer& buffer, bool loop);
  void Stop();
  bool IsPlaying() const;

  // Streaming: buffers are played in the order in which they were queued.
  void Queue(const AudioBuffer& buffer);
  // Lets go of the buffers that have been played, and says how many.
  int Unqueue();
  void Resume();
  void Pause();
  void Rewind();

 private:
  unsigned name_ = 0;
};

}  // namespace platform

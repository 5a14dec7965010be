#pragma once

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/audio/audio_voice.h"

namespace platform {

class AudioDecoder;

// A music file, decoded a few seconds ahead by a thread of its own, so that it plays on through a slow frame.
class MusicStream {
 public:
  // Paused at its start. Null when the file holds nothing that can be played.
  static std::unique_ptr<MusicStream> Open(std::string_view fileName);
  ~MusicStream();

  void SetPlaying(bool playing);
  void SetGain(float gain) { voice_.SetGain(gain); }
  bool HasEnded() const;

 private:
  static constexpr size_t kBlocks = 12;

  explicit MusicStream(std::unique_ptr<AudioDecoder> decoder);

  void Run();
  // These two need the lock.
  void Queue(std::span<const uint8_t> block);
  void Steer();

  std::unique_ptr<AudioDecoder> decoder_;
  std::array<AudioBuffer, kBlocks> blocks_;
  AudioVoice voice_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  size_t blocksQueued_ = 0;
  size_t blocksPlayed_ = 0;
  bool playing_ = false;
  bool exhausted_ = false;
  bool closing_ = false;
  std::thread thread_;
};

}  // namespace platform

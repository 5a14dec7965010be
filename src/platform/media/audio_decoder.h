#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// The sound of a media file as 16-bit stereo.
class AudioDecoder {
 public:
  static constexpr int kRate = 44100;

  // Null when the file has no sound that can be decoded.
  static std::unique_ptr<AudioDecoder> Open(std::string_view fileName);
  ~AudioDecoder();

  // About that many frames, good until the next call. Empty at the end.
  std::span<const uint8_t> Read(int frames);

 private:
  struct Source;

  explicit AudioDecoder(std::unique_ptr<Source> source);

  std::unique_ptr<Source> source_;
  std::vector<uint8_t> samples_;
};

}  // namespace platform

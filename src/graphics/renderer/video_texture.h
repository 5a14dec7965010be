#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/media/video_decoder.h"

class TextureTable;
struct VideoRecord;

// The one video, played into a texture. While none is open, every operation does nothing.
class VideoTexture {
 public:
  // Closes the one before. The texture must be on the device already.
  void Open(const VideoRecord& record, const TextureTable& textures);
  void Close();
  bool PlaysInto(int slot) const { return decoder_ && slot == slot_; }

  void Run();
  void Stop();
  void SetPosition(double seconds);
  // True once for each end.
  bool IsEnded();

  // Copies the newest frame, if there is one, into the texture's first level.
  void Update(const TextureTable& textures);

 private:
  std::unique_ptr<platform::VideoDecoder> decoder_;
  int slot_ = 0;
  std::vector<uint32_t> frame_;
};

#pragma once

#include <memory>
#include <string_view>

#include "platform/media/ffmpeg.h"

namespace platform {

// Decodes one stream of a media file, frame by frame. Only the platform layer's own sources include this.
class MediaReader {
 public:
  // Null when the file has no stream of that type that can be decoded.
  static std::unique_ptr<MediaReader> Open(std::string_view fileName, AVMediaType type);

  // Good until the next call. Null at the end.
  const AVFrame* NextFrame();
  // Goes to the last key frame at or before that time.
  void Seek(double seconds);

  // When the last frame starts, from the start of the stream, and how long it lasts; in seconds.
  double FrameTime() const { return frameTime_; }
  double FrameDuration() const { return frameDuration_; }

 private:
  MediaReader() = default;

  void FeedDecoder();
  int64_t StartTimestamp() const;

  InputFormatPtr format_;
  CodecContextPtr decoder_;
  PacketPtr packet_{av_packet_alloc()};
  FramePtr frame_{av_frame_alloc()};
  AVStream* stream_ = nullptr;
  double frameTime_ = 0;
  double frameDuration_ = 0;
};

}  // namespace platform

#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/window/geometry.h"

namespace platform {

// Plays a video file on a thread of its own, by the program's clock, and hands the frames over.
class VideoDecoder {
 public:
  // Stopped, at the start. Frames are scaled to `frameSize`. Null when the file is no video.
  static std::unique_ptr<VideoDecoder> Open(std::string_view fileName, Size frameSize);
  ~VideoDecoder();

  void Play();
  // Keeps the position.
  void Stop();
  void Seek(double seconds);

  // Exchanges `pixels` for the newest frame, if one has come due: 0xAARRGGBB, bottom row first, like a picture.
  bool TakeFrame(std::vector<uint32_t>& pixels);
  // True once each time the end is reached.
  bool TakeEnded();

 private:
  class Source;

  explicit VideoDecoder(std::unique_ptr<Source> source);

  void Run();
  void PlayNextFrame(std::unique_lock<std::mutex>& lock);
  bool WaitUntil(std::unique_lock<std::mutex>& lock, double seconds);
  double Position() const;

  std::unique_ptr<Source> source_;  // the thread's alone
  std::vector<uint32_t> decoded_;   // likewise

  std::mutex mutex_;  // for all that follows
  std::condition_variable changed_;
  std::vector<uint32_t> ready_;
  double startPosition_ = 0;  // where the video stood when it was last started, stopped or moved
  uint32_t startTime_ = 0;
  bool playing_ = false;
  bool seekWanted_ = false;
  bool frameReady_ = false;
  bool atEnd_ = false;
  bool endUnreported_ = false;
  bool closing_ = false;
  std::thread thread_;
};

}  // namespace platform

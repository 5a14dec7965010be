/*
 * Plays a video on a worker thread that decodes one frame ahead, waits until it is due by the
 * program's clock and then leaves it for the caller to swap out. Play, Stop and Seek change shared
 * state under the mutex. Decoding runs with the mutex released, so callers need not wait for it; a
 * seek that arrives meanwhile makes the worker drop its result.
 */
#include "platform/media/video_decoder.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/clock.h"
#include "platform/media/media_reader.h"

namespace platform {

// The file's frames in the size and form that were asked for.
class VideoDecoder::Source {
 public:
  Source(std::unique_ptr<MediaReader> reader, Size size) : reader_(std::move(reader)), size_(size) {}

  MediaReader& Reader() { return *reader_; }

  // Decodes the first frame that is not over at that time. False at the end.
  bool Decode(double notBefore, std::vector<uint32_t>& pixels) {
    while (const AVFrame* frame = reader_->NextFrame()) {
      // Seeking to 1.0 skips a frame that starts at 0.5 and lasts 0.5. The first test keeps a
      // frame of no duration that starts exactly at 1.0, which its end alone would rule out.
      const bool over = reader_->FrameTime() < notBefore && FrameEnd() <= notBefore;
      if (!over && Convert(*frame, pixels)) return true;
    }
    return false;
  }

  double FrameEnd() const { return reader_->FrameTime() + reader_->FrameDuration(); }

 private:
  bool Convert(const AVFrame& frame, std::vector<uint32_t>& pixels) {
    // The call reuses the old context or frees it, so ownership is given up first. Passing size
    // and format again for each frame allows for a stream that changes them midway.
    scaler_.reset(sws_getCachedContext(scaler_.release(), frame.width, frame.height,
                                       static_cast<AVPixelFormat>(frame.format), size_.width, size_.height,
                                       AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler_) return false;
    // The scaler writes in wide steps, so it gets a frame with FFmpeg's own padding.
    if (!scaled_->data[0]) {
      scaled_->format = AV_PIX_FMT_BGRA;
      scaled_->width = size_.width;
      scaled_->height = size_.height;
      if (av_frame_get_buffer(scaled_.get(), 0) < 0) return false;
    }
    sws_scale(scaler_.get(), frame.data, frame.linesize, 0, frame.height, scaled_->data, scaled_->linesize);

    pixels.clear();
    // Going upwards puts the bottom row first. Rows are copied singly because linesize may exceed
    // the width in bytes, and the signed index lets the loop end below zero.
    for (ptrdiff_t y = size_.height - 1; y >= 0; --y) {
      const auto* row = reinterpret_cast<const uint32_t*>(scaled_->data[0] + y * scaled_->linesize[0]);
      pixels.insert(pixels.end(), row, row + size_.width);
    }
    return true;
  }

  std::unique_ptr<MediaReader> reader_;
  Size size_;
  ScalerPtr scaler_;
  FramePtr scaled_{av_frame_alloc()};
};

std::unique_ptr<VideoDecoder> VideoDecoder::Open(std::string_view fileName, Size frameSize) {
  std::unique_ptr<MediaReader> reader = MediaReader::Open(fileName, AVMEDIA_TYPE_VIDEO);
  if (!reader) return nullptr;
  return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::make_unique<Source>(std::move(reader), frameSize)));
}

// The thread starts here, so thread_ has to stay the last member: Run uses the mutex and the flags
// at once.
VideoDecoder::VideoDecoder(std::unique_ptr<Source> source) : source_(std::move(source)), thread_([this] { Run(); }) {}

VideoDecoder::~VideoDecoder() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_one();
  thread_.join();
}

void VideoDecoder::Play() {
  const std::lock_guard lock(mutex_);
  // A second Play must not reset the start time, or the position would jump back to
  // startPosition_.
  if (!std::exchange(playing_, true)) startTime_ = Milliseconds();
  changed_.notify_one();
}

void VideoDecoder::Stop() {
  const std::lock_guard lock(mutex_);
  // Read before playing_ is cleared, because Position adds the elapsed time only while playing.
  startPosition_ = Position();
  playing_ = false;
}

void VideoDecoder::Seek(double seconds) {
  const std::lock_guard lock(mutex_);
  startPosition_ = seconds > 0 ? seconds : 0;
  startTime_ = Milliseconds();
  seekWanted_ = true;
  // Drops a frame or an end that belongs to the old position. Clearing atEnd_ also lets Run go on
  // after the end.
  frameReady_ = atEnd_ = endUnreported_ = false;
  changed_.notify_one();
}

bool VideoDecoder::TakeFrame(std::vector<uint32_t>& pixels) {
  const std::lock_guard lock(mutex_);
  // The caller's old buffer comes back for reuse, so frameReady_, not the contents of ready_,
  // tells whether a frame is new.
  if (frameReady_) pixels.swap(ready_);
  return std::exchange(frameReady_, false);
}

bool VideoDecoder::TakeEnded() {
  const std::lock_guard lock(mutex_);
  return std::exchange(endUnreported_, false);
}

void VideoDecoder::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    // A seek while stopped does not get past this wait; it is carried out after the next Play.
    changed_.wait(lock, [this] { return closing_ || (playing_ && !atEnd_); });
    if (closing_) return;
    PlayNextFrame(lock);
  }
}

void VideoDecoder::PlayNextFrame(std::unique_lock<std::mutex>& lock) {
  const bool seek = std::exchange(seekWanted_, false);
  const double from = seek ? startPosition_ : 0;
  lock.unlock();
  if (seek) source_->Reader().Seek(from);
  const bool decoded = source_->Decode(from, decoded_);
  lock.lock();

  // A seek or closing during the decoding ends the wait with false, and the result is not
  // published. Without a new frame the wait is for FrameEnd, so the end is not reported as soon as
  // the last frame appears.
  if (!WaitUntil(lock, decoded ? source_->Reader().FrameTime() : source_->FrameEnd())) return;
  if (decoded) {
    ready_.swap(decoded_);
    frameReady_ = true;
  } else {
    atEnd_ = endUnreported_ = true;
  }
}

// False when what was decoded is no longer wanted.
bool VideoDecoder::WaitUntil(std::unique_lock<std::mutex>& lock, double seconds) {
  // The program's clock need not keep pace with the system's, so it is read again every so often.
  constexpr double kLongestNap = 0.02;
  while (!closing_ && !seekWanted_) {
    const double left = seconds - Position();
    if (playing_ && left <= 0) return true;
    changed_.wait_for(lock, std::chrono::duration<double>(playing_ ? std::min(left, kLongestNap) : kLongestNap));
  }
  return false;
}

// Needs the mutex. With a start position of 12 and a start time of 5000, a clock at 6500 gives
// 13.5.
double VideoDecoder::Position() const {
  return startPosition_ + (playing_ ? (Milliseconds() - startTime_) / 1000.0 : 0);
}

}  // namespace platform

/*
 * Plays a decoded file through a ring of buffers that a thread keeps filled. Open queues the first
 * block before it starts the thread; from then on Run decodes and queues while fewer than kBlocks
 * are waiting. Both counters only grow, and their difference is what the voice still holds.
 */
#include "platform/audio/music_stream.h"

#include "platform/media/audio_decoder.h"

namespace platform {
namespace {

// A quarter of a second, so the ring of 12 holds three seconds.
constexpr int kBlockFrames = AudioDecoder::kRate / 4;
constexpr std::chrono::milliseconds kNap(20);

}  // namespace

std::unique_ptr<MusicStream> MusicStream::Open(std::string_view fileName) {
  std::unique_ptr<AudioDecoder> decoder = AudioDecoder::Open(fileName);
  if (!decoder) return nullptr;
  std::unique_ptr<MusicStream> stream(new MusicStream(std::move(decoder)));
  stream->Queue(stream->decoder_->Read(kBlockFrames));
  // Not even one block could be filled. No thread has been started yet, which is why the
  // destructor asks whether it can join.
  if (stream->exhausted_) return nullptr;
  stream->thread_ = std::thread(&MusicStream::Run, stream.get());
  return stream;
}

MusicStream::MusicStream(std::unique_ptr<AudioDecoder> decoder) : decoder_(std::move(decoder)) {}

MusicStream::~MusicStream() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void MusicStream::SetPlaying(bool playing) {
  const std::lock_guard lock(mutex_);
  playing_ = playing;
  Steer();
}

bool MusicStream::HasEnded() const {
  const std::lock_guard lock(mutex_);
  return exhausted_ && blocksPlayed_ == blocksQueued_;
}

void MusicStream::Run() {
  std::unique_lock lock(mutex_);
  while (!closing_) {
    if (!exhausted_ && blocksQueued_ - blocksPlayed_ < kBlocks) {
      // Decoding is slow, so it runs without the lock and SetPlaying need not wait for it.
      lock.unlock();
      const std::span<const uint8_t> block = decoder_->Read(kBlockFrames);
      lock.lock();
      Queue(block);
    } else {
      wake_.wait_for(lock, kNap);
    }
    Steer();
  }
}

void MusicStream::Queue(std::span<const uint8_t> block) {
  // The caller has made sure that fewer than kBlocks are waiting, so this slot is no longer
  // queued: block 12 reuses slot 0 once block 0 is played.
  AudioBuffer& buffer = blocks_[blocksQueued_ % kBlocks];
  exhausted_ = !buffer.Fill(block, {.channels = 2, .rate = AudioDecoder::kRate, .bits = 16});
  if (exhausted_) return;
  // A voice that ran dry would count the new block as played, unless it is wound back first.
  blocksPlayed_ += voice_.Unqueue();
  if (blocksPlayed_ == blocksQueued_) voice_.Rewind();
  voice_.Queue(buffer);
  ++blocksQueued_;
}

void MusicStream::Steer() {
  const bool wasPlaying = voice_.IsPlaying();
  blocksPlayed_ += voice_.Unqueue();
  if (!playing_) {
    voice_.Pause();
  } else if (!wasPlaying && blocksPlayed_ < blocksQueued_) {
    voice_.Resume();
  }
}

}  // namespace platform

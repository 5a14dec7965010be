/*
 * Pulls frames from a MediaReader, converts each to 16-bit stereo at kRate and gathers them in one
 * buffer. Read drives this, and Source keeps the FFmpeg objects that Convert reuses for each
 * frame.
 */
#include "platform/media/audio_decoder.h"

#include "platform/media/media_reader.h"

namespace platform {
namespace {

constexpr size_t kFrameBytes = 2 * sizeof(int16_t);

}  // namespace

struct AudioDecoder::Source {
  std::unique_ptr<MediaReader> reader;
  ResamplerPtr resampler{swr_alloc()};
  FramePtr converted{av_frame_alloc()};

  bool Convert(const AVFrame& frame) {
    // Unref drops the last output and clears the frame's fields, so they are set again;
    // swr_convert_frame then allocates a fresh buffer.
    av_frame_unref(converted.get());
    av_channel_layout_default(&converted->ch_layout, 2);
    converted->format = AV_SAMPLE_FMT_S16;
    converted->sample_rate = kRate;
    if (swr_convert_frame(resampler.get(), converted.get(), &frame) == 0) return true;
    // A file may change its format as it goes; a closed resampler takes up the new one.
    swr_close(resampler.get());
    return swr_convert_frame(resampler.get(), converted.get(), &frame) == 0;
  }
};

std::unique_ptr<AudioDecoder> AudioDecoder::Open(std::string_view fileName) {
  auto source = std::make_unique<Source>(Source{MediaReader::Open(fileName, AVMEDIA_TYPE_AUDIO)});
  if (!source->reader || !source->resampler || !source->converted) return nullptr;
  return std::unique_ptr<AudioDecoder>(new AudioDecoder(std::move(source)));
}

AudioDecoder::AudioDecoder(std::unique_ptr<Source> source) : source_(std::move(source)) {}

AudioDecoder::~AudioDecoder() = default;

std::span<const uint8_t> AudioDecoder::Read(int frames) {
  samples_.clear();
  // Converted frames are kept whole: asking for 1000 when they hold 1152 gives 1152.
  while (samples_.size() < frames * kFrameBytes) {
    const AVFrame* frame = source_->reader->NextFrame();
    if (!frame) break;
    // A frame that cannot be converted is left out, and the sound goes on with the next.
    if (!source_->Convert(*frame)) continue;
    const AVFrame& converted = *source_->converted;
    samples_.insert(samples_.end(), converted.data[0], converted.data[0] + converted.nb_samples * kFrameBytes);
  }
  return samples_;
}

}  // namespace platform

/*
 * Picks the best stream of one type in a file and hands out its decoded frames with times in
 * seconds. NextFrame asks the decoder first and calls FeedDecoder only when it wants input, since
 * a packet may yield several frames or none. Seek moves the file position, empties the decoder and
 * resets the clock.
 */
#include "platform/media/media_reader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/files.h"

namespace platform {
namespace {

InputFormatPtr OpenInput(std::string_view fileName) {
  // A name is a file's, whatever it looks like, and no file may send the reader elsewhere.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  AVFormatContext* opened = nullptr;
  avformat_open_input(&opened, ("file:" + ResolvePath(fileName)).c_str(), nullptr, &options);
  av_dict_free(&options);
  InputFormatPtr format(opened);
  if (format && avformat_find_stream_info(opened, nullptr) < 0) format.reset();
  return format;
}

}  // namespace

std::unique_ptr<MediaReader> MediaReader::Open(std::string_view fileName, AVMediaType type) {
  av_log_set_level(AV_LOG_QUIET);
  std::unique_ptr<MediaReader> reader(new MediaReader);
  reader->format_ = OpenInput(fileName);
  if (!reader->format_ || !reader->packet_ || !reader->frame_) return nullptr;

  const AVCodec* codec = nullptr;
  const int index = av_find_best_stream(reader->format_.get(), type, -1, -1, &codec, 0);
  if (index < 0) return nullptr;
  reader->stream_ = reader->format_->streams[index];
  reader->decoder_.reset(avcodec_alloc_context3(codec));
  AVCodecContext* decoder = reader->decoder_.get();
  if (!decoder || avcodec_parameters_to_context(decoder, reader->stream_->codecpar) < 0) return nullptr;
  // Gives the unit of the packets' stamps, which the copied parameters do not include.
  decoder->pkt_timebase = reader->stream_->time_base;
  if (avcodec_open2(decoder, codec, nullptr) < 0) return nullptr;
  return reader;
}

const AVFrame* MediaReader::NextFrame() {
  for (int status = 0; (status = avcodec_receive_frame(decoder_.get(), frame_.get())) != 0; FeedDecoder()) {
    // Any status but EAGAIN, the end of the stream included, ends the reading.
    if (status != AVERROR(EAGAIN)) return nullptr;
  }
  const double tick = av_q2d(stream_->time_base);
  const int64_t stamp = frame_->best_effort_timestamp;
  // Without a stamp, a frame starts where the last one ended, so this must come before
  // frameDuration_ changes. With one, stamp 9000 in a stream that starts at 1800, in ticks of
  // 1/90000, gives 0.08 s.
  frameTime_ = stamp == AV_NOPTS_VALUE ? frameTime_ + frameDuration_
                                       : (static_cast<double>(stamp) - static_cast<double>(StartTimestamp())) * tick;
  const AVRational rate = av_guess_frame_rate(format_.get(), stream_, frame_.get());
  if (frame_->sample_rate > 0) {
    frameDuration_ = static_cast<double>(frame_->nb_samples) / frame_->sample_rate;
  } else {
    frameDuration_ = rate.num > 0 ? av_q2d(av_inv_q(rate)) : 0;
  }
  return frame_.get();
}

// A damaged packet is passed over; at the end the decoder is told to give up what it still holds.
void MediaReader::FeedDecoder() {
  while (av_read_frame(format_.get(), packet_.get()) >= 0) {
    const bool taken =
        packet_->stream_index == stream_->index && avcodec_send_packet(decoder_.get(), packet_.get()) == 0;
    // The decoder keeps its own reference, so the packet is released whether it was taken or not.
    av_packet_unref(packet_.get());
    if (taken) return;
  }
  avcodec_send_packet(decoder_.get(), nullptr);
}

void MediaReader::Seek(double seconds) {
  constexpr double kLongest = 1e6;
  // NaN also becomes 0, as it is not above 0. The upper limit keeps the stamp within range: 1e6 s
  // is 9e10 ticks of 1/90000.
  frameTime_ = seconds > 0 ? std::min(seconds, kLongest) : 0;
  frameDuration_ = 0;
  const int64_t stamp = StartTimestamp() + std::llround(frameTime_ / av_q2d(stream_->time_base));
  av_seek_frame(format_.get(), stream_->index, stamp, AVSEEK_FLAG_BACKWARD);
  // Frames from the old position must not come out after the jump. This also lets a decoder that
  // was drained take packets again.
  avcodec_flush_buffers(decoder_.get());
}

int64_t MediaReader::StartTimestamp() const { return stream_->start_time == AV_NOPTS_VALUE ? 0 : stream_->start_time; }

}  // namespace platform

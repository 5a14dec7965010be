/*
 * Encodes two channels of float samples to MP3 in memory. EncodeMp3 cuts the input into pieces of
 * the encoder's frame size, MakeFrame copies each into a frame, and the packets that come out are
 * joined. Channels of unequal length, or a frame that cannot be made or sent, give an empty
 * result.
 */
#include "platform/media/mp3_encoder.h"

#include <algorithm>

#include "platform/media/ffmpeg.h"

namespace platform {
namespace {

CodecContextPtr OpenEncoder(int rate) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP3);
  // FFmpeg can be built without an MP3 encoder, and the codec is then null.
  CodecContextPtr encoder(codec ? avcodec_alloc_context3(codec) : nullptr);
  if (!encoder) return nullptr;
  encoder->bit_rate = 160000;
  encoder->compression_level = 7;  // several times as fast as the default, and no worse to the ear at this bit rate
  encoder->sample_rate = rate;
  // A planar format: each channel has its own plane, which MakeFrame fills as data[0] and data[1].
  encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
  av_channel_layout_default(&encoder->ch_layout, 2);
  if (avcodec_open2(encoder.get(), codec, nullptr) < 0) return nullptr;
  return encoder;
}

FramePtr MakeFrame(const AVCodecContext& encoder, std::span<const float> left, std::span<const float> right) {
  FramePtr frame(av_frame_alloc());
  if (!frame) return nullptr;
  frame->format = encoder.sample_fmt;
  frame->nb_samples = static_cast<int>(left.size());
  av_channel_layout_copy(&frame->ch_layout, &encoder.ch_layout);
  // Sizes the planes from the format, sample count and layout, so those are set first.
  if (av_frame_get_buffer(frame.get(), 0) < 0) return nullptr;
  std::ranges::copy(left, reinterpret_cast<float*>(frame->data[0]));
  std::ranges::copy(right, reinterpret_cast<float*>(frame->data[1]));
  return frame;
}

}  // namespace

std::vector<uint8_t> EncodeMp3(std::span<const float> left, std::span<const float> right, int rate) {
  av_log_set_level(AV_LOG_QUIET);
  const CodecContextPtr encoder = OpenEncoder(rate);
  const PacketPtr packet(av_packet_alloc());
  if (!encoder || !packet || left.size() != right.size()) return {};

  // An MP3 file is its packets, one after the other.
  std::vector<uint8_t> file;
  const auto encode = [&](const AVFrame* frame) {
    if (avcodec_send_frame(encoder.get(), frame) < 0) return false;
    // A frame may yield no packet or several, so the encoder is emptied after each send.
    while (avcodec_receive_packet(encoder.get(), packet.get()) == 0) {
      file.insert(file.end(), packet->data, packet->data + packet->size);
    }
    return true;
  };
  for (size_t start = 0; start < left.size(); start += encoder->frame_size) {
    // The last piece may be short: 3000 samples at a frame size of 1152 give 1152, 1152 and 696.
    const size_t count = std::min<size_t>(encoder->frame_size, left.size() - start);
    const FramePtr frame = MakeFrame(*encoder, left.subspan(start, count), right.subspan(start, count));
    if (!frame || !encode(frame.get())) return {};
  }
  // A null frame makes the encoder give up the samples it still holds; without it the end would be
  // cut off.
  if (!encode(nullptr)) return {};
  return file;
}

}  // namespace platform

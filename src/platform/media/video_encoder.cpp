/*
 * Paints, converts and encodes pictures one at a time into an MPEG-4 AVI file. The encoder is
 * opened before the output, whose stream copies its parameters. After the last picture the encoder
 * is drained and then the trailer is written. Failures return false early; the owning pointers
 * release what was opened, but a partly written file stays on disk.
 */
#include "platform/media/video_encoder.h"

#include <string>

#include "platform/files.h"
#include "platform/media/ffmpeg.h"

namespace platform {
namespace {

// The quality that stands for quantiser 1 in FFmpeg's lambda units, matching the encoder's qmin.
constexpr int kFinestQuality = FF_QP2LAMBDA;

// Freeing the context does not close its file, so that comes first. A null pb, left when opening
// failed, is accepted.
void CloseOutput(AVFormatContext* output) {
  avio_closep(&output->pb);
  avformat_free_context(output);
}
using OutputFormatPtr = CPointer<AVFormatContext, CloseOutput>;

CodecContextPtr OpenEncoder(Size size, int framesPerSecond) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  CodecContextPtr encoder(codec ? avcodec_alloc_context3(codec) : nullptr);
  if (!encoder) return nullptr;
  encoder->width = size.width;
  encoder->height = size.height;
  encoder->pix_fmt = AV_PIX_FMT_YUV420P;
  // One tick is one frame, so MakeFrame can use the frame number as its timestamp.
  encoder->time_base = {1, framesPerSecond};
  // QSCALE makes the encoder follow the quality set on each frame instead of a bit rate.
  encoder->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
  encoder->qmin = 1;
  if (avcodec_open2(encoder.get(), codec, nullptr) < 0) return nullptr;
  return encoder;
}

OutputFormatPtr OpenOutput(std::string_view fileName, const AVCodecContext& encoder) {
  AVFormatContext* created = nullptr;
  if (avformat_alloc_output_context2(&created, nullptr, "avi", nullptr) < 0) return nullptr;
  OutputFormatPtr output(created);
  output->flags |= AVFMT_FLAG_BITEXACT;
  AVStream* stream = avformat_new_stream(output.get(), nullptr);
  if (!stream || avcodec_parameters_from_context(stream->codecpar, &encoder) < 0) return nullptr;
  stream->time_base = encoder.time_base;
  // The prefix keeps FFmpeg from taking a colon in the path for the end of a protocol name.
  const std::string url = "file:" + ResolvePath(fileName);
  if (avio_open(&output->pb, url.c_str(), AVIO_FLAG_WRITE) < 0) return nullptr;
  if (avformat_write_header(output.get(), nullptr) < 0) return nullptr;
  return output;
}

FramePtr MakeFrame(SwsContext& scaler, Size size, const std::vector<uint32_t>& pixels, int number) {
  FramePtr frame(av_frame_alloc());
  // A painter that returns the wrong number of pixels fails here, before the scaler could read
  // past them. The product is widened first so that it cannot overflow an int.
  if (!frame || std::ssize(pixels) != int64_t{size.width} * size.height) return nullptr;
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = size.width;
  frame->height = size.height;
  frame->pts = number;
  frame->quality = kFinestQuality;
  // Format and size must be set by now, as they determine the buffer.
  if (av_frame_get_buffer(frame.get(), 0) < 0) return nullptr;
  const uint8_t* const planes[4] = {reinterpret_cast<const uint8_t*>(pixels.data())};
  const int pitches[4] = {size.width * 4};
  sws_scale(&scaler, planes, pitches, 0, size.height, frame->data, frame->linesize);
  return frame;
}

// Without a frame, writes out what the encoder still holds.
bool Encode(AVCodecContext& encoder, const AVFrame* frame, AVFormatContext& output) {
  const PacketPtr packet(av_packet_alloc());
  if (!packet || avcodec_send_frame(&encoder, frame) < 0) return false;
  // One frame may yield no packet or several. The loop ends when the encoder wants more input or,
  // after draining, has nothing left.
  while (avcodec_receive_packet(&encoder, packet.get()) == 0) {
    // Writing the header may have replaced the stream's time base, so timestamps are converted to
    // the one now in force.
    av_packet_rescale_ts(packet.get(), encoder.time_base, output.streams[0]->time_base);
    if (av_interleaved_write_frame(&output, packet.get()) < 0) return false;
  }
  return true;
}

}  // namespace

bool WriteVideo(std::string_view fileName, Size size, int framesPerSecond, int frameCount, const FramePainter& paint) {
  // This setting holds for the whole process, not just for this video.
  av_log_set_level(AV_LOG_QUIET);
  const CodecContextPtr encoder = OpenEncoder(size, framesPerSecond);
  const ScalerPtr scaler(sws_getContext(size.width, size.height, AV_PIX_FMT_BGRA, size.width, size.height,
                                        AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
  // The file is opened only once encoder and scaler exist, so their failure leaves an existing
  // file untouched.
  const OutputFormatPtr output = encoder && scaler ? OpenOutput(fileName, *encoder) : nullptr;
  if (!output) return false;
  for (int number = 0; number < frameCount; ++number) {
    const FramePtr frame = MakeFrame(*scaler, size, paint(number), number);
    if (!frame || !Encode(*encoder, frame.get(), *output)) return false;
  }
  return Encode(*encoder, nullptr, *output) && av_write_trailer(output.get()) == 0;
}

}  // namespace platform

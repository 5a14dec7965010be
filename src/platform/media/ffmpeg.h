#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/c_pointer.h"

// FFmpeg's objects with their deleters. Only the platform layer's own sources include this.
namespace platform {

using InputFormatPtr = CPointer<AVFormatContext, avformat_close_input>;
using CodecContextPtr = CPointer<AVCodecContext, avcodec_free_context>;
using FramePtr = CPointer<AVFrame, av_frame_free>;
using PacketPtr = CPointer<AVPacket, av_packet_free>;
using ScalerPtr = CPointer<SwsContext, sws_freeContext>;
using ResamplerPtr = CPointer<SwrContext, swr_free>;

}  // namespace platform

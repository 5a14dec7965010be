#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/window/geometry.h"

namespace platform {

// The pixels of a frame: 0xAARRGGBB, top row first.
using FramePainter = std::function<std::vector<uint32_t>(int frame)>;

// Writes an AVI file without sound. Width and height must be even.
[[nodiscard]] bool WriteVideo(std::string_view fileName, Size size, int framesPerSecond, int frameCount,
                              const FramePainter& paint);

}  // namespace platform

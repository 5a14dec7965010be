#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// The bytes of an MP3 file of two equally long channels, from -1 to 1. Empty when that fails.
std::vector<uint8_t> EncodeMp3(std::span<const float> left, std::span<const float> right, int rate);

}  // namespace platform

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/window/geometry.h"

namespace platform {

class NativeWindow;

// What draws the pictures: a graphics card, or a driver that does it on the processor.
struct Adapter {
  std::string vendor;
  std::string name;
  std::array<uint16_t, 4> driverVersion = {};
  bool software = false;
  bool anisotropy = false;  // offered, and worth its price
  int maxTextureSize = 0;
  int maxCubeSize = 0;
  int textureMemoryMiB = 0;
  Size desktop;
};

Adapter DescribeAdapter(NativeWindow& window);
// Opens a hidden window to ask. Nothing, with one line on stderr, when there is no display or no OpenGL 3.3.
std::optional<Adapter> FindAdapter();

}  // namespace platform

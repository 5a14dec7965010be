#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Readers take the rows as they come, whatever the header says of their order.
enum class RowOrder : uint8_t { BottomUp = 0, TopDown = 0x20 };

// Then come the identification, 256 colours of blue, green and red if the depth is 8, and the pixels.
struct TgaHeader {
  uint8_t identificationLength = 0;
  uint8_t colorMapType = 0;
  uint8_t imageType = 2;  // true colour, not compressed
  std::array<uint8_t, 5> colorMap = {};
  uint16_t x = 0;
  uint16_t y = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t depth = 0;
  RowOrder rowOrder = RowOrder::BottomUp;
};
static_assert(sizeof(TgaHeader) == 18);

// The file that holds a picture already halved so many times.
inline std::string ReducedPictureName(std::string_view name, int halvings) {
  constexpr size_t kExtension = std::string_view(".tga").size();
  const std::string_view stem = name.substr(0, name.size() < kExtension ? name.size() : name.size() - kExtension);
  return std::string(stem) + "_mip_" + std::to_string(halvings) + ".tga";
}

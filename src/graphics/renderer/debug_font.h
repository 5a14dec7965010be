#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "graphics/command_records.h"
#include "graphics/vertex_format.h"
#include "platform/device/device.h"
#include "platform/glyphs/font.h"

// The system's font on the device, for diagnostics.
class DebugFont {
 public:
  // Null when the system has no font.
  static std::unique_ptr<DebugFont> Create();
  explicit DebugFont(platform::Font& font);

  // Wrapped at words, within 256 pixels each way. Leaves the renderer's state alone.
  void Draw(platform::Device& device, const DebugTextRecord& record);

 private:
  float WidthOf(std::string_view text) const;
  std::string_view TakeLine(std::string_view& text) const;
  void AddGlyph(uint8_t character, float left, float top, uint32_t color);

  platform::Texture cells_;
  std::array<float, 256> advances_ = {};
  std::vector<ScreenVertex> vertices_;
};

#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "sprites/screen_rect.h"

// The texture coordinates at the edges of a rectangle.
struct TextureWindow {
  float leftU = 0;
  float topV = 0;
  float rightU = 0;
  float bottomV = 0;
};

// A part of a texture: a glyph or an icon.
struct TextureArea {
  TextureWindow window;
  ScreenPoint size;
};

constexpr bool IsLineBreak(char character) { return character == '\r' || character == '\n'; }

// The areas of one texture, and which of them each character is written with.
class AreaMap {
 public:
  static constexpr size_t kMaxAreas = 256;

  // The first characters map to the areas of the same number, and the rest to area 0.
  void SetAreas(const std::vector<TextureWindow>& windows);
  // The size of the whole texture in pixels, from which the areas have theirs.
  void SetMapSize(float width, float height);
  // Gives the areas, in order, the characters that a file lists: one a line in a ".def" file, else one a byte.
  void LoadMapIndex(std::string_view file);

  int AreaCount() const { return static_cast<int>(areas_.size()); }
  // An area that does not exist has no size.
  const TextureArea& GetArea(uint8_t index) const { return index < areas_.size() ? areas_[index] : kNoArea; }
  const TextureArea& GetGlyph(char character) const { return GetArea(characterMap_[static_cast<uint8_t>(character)]); }
  // The carriage return sets the height of a line, and the width of an empty one.
  ScreenPoint EmptyLineSize() const { return GetGlyph('\r').size; }

  // Of the last line.
  float TextWidth(std::string_view text) const;
  // A line break counts with the line that follows it.
  float MaxTextWidth(std::string_view text) const;
  float TextHeight(std::string_view text) const;

 private:
  static constexpr TextureArea kNoArea{};

  void MeasureAreas();

  ScreenPoint mapSize_ = {1, 1};
  std::array<uint8_t, 256> characterMap_{};
  std::vector<TextureArea> areas_;
};

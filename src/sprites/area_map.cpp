/*
 * Finds which part of a texture each character is drawn with, and measures text from those parts.
 * SetAreas and SetMapSize may come in either order, as both recompute the sizes, but LoadMapIndex
 * must follow SetAreas, which resets the character map. The text measures are in the same pixels
 * as the map size.
 */
#include "sprites/area_map.h"

#include <numeric>
#include <string>

#include "core/stream.h"

namespace {

// A line goes on with three numbers, which no layout uses.
std::string ReadFirstColumn(Stream& stream) {
  std::string characters;
  bool atLineStart = true;
  for (uint8_t byte = 0; characters.size() < AreaMap::kMaxAreas && stream.Read({&byte, 1}) == 1;) {
    if (atLineStart) characters += static_cast<char>(byte);
    // A line feed in the first column is the character being listed, not the end of its line.
    atLineStart = !atLineStart && byte == '\n';
  }
  return characters;
}

std::string ReadEveryByte(Stream& stream) {
  std::array<uint8_t, AreaMap::kMaxAreas> bytes{};
  return {bytes.begin(), bytes.begin() + stream.Read(bytes)};
}

}  // namespace

void AreaMap::SetAreas(const std::vector<TextureWindow>& windows) {
  areas_.resize(std::min(windows.size(), kMaxAreas));
  for (size_t i = 0; i < areas_.size(); ++i) areas_[i].window = windows[i];
  MeasureAreas();
  characterMap_.fill(0);
  std::iota(characterMap_.begin(), characterMap_.begin() + areas_.size(), 0);
}

void AreaMap::SetMapSize(float width, float height) {
  mapSize_ = {width, height};
  MeasureAreas();
}

void AreaMap::MeasureAreas() {
  for (auto& [window, size] : areas_) {
    // In a map 256 wide, an area from u 0.25 to 0.5 is 64 wide. V grows upwards here, so the top
    // edge has the larger value.
    size = {mapSize_.x * (window.rightU - window.leftU), mapSize_.y * (window.topV - window.bottomV)};
  }
}

void AreaMap::LoadMapIndex(std::string_view file) {
  Stream stream;
  // Without the file, the present map stays in use.
  if (!stream.Open(file, StreamMode::ReadText, StreamLocation::BaseDirectory)) return;
  const std::string characters = file.ends_with(".def") ? ReadFirstColumn(stream) : ReadEveryByte(stream);
  characterMap_.fill(0);
  // A character listed twice gets the later area. The lists hold at most 256 characters, so the
  // area number fits a byte.
  for (size_t area = 0; area < characters.size(); ++area) characterMap_[static_cast<uint8_t>(characters[area])] = area;
}

float AreaMap::TextWidth(std::string_view text) const {
  float width = 0;
  for (char character : text) width = IsLineBreak(character) ? 0 : width + GetGlyph(character).size.x;
  return width;
}

float AreaMap::MaxTextWidth(std::string_view text) const {
  float widest = 0;
  float width = 0;
  for (char character : text) {
    if (IsLineBreak(character)) {
      widest = std::max(widest, width);
      width = 0;
    }
    width += GetGlyph(character).size.x;
  }
  return std::max(widest, width);
}

float AreaMap::TextHeight(std::string_view text) const {
  if (text.empty()) return 0;
  // A break at the very end adds a line too, so one character and a line feed are two lines high.
  return EmptyLineSize().y * static_cast<float>(1 + std::count_if(text.begin(), text.end(), IsLineBreak));
}

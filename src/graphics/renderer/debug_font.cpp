/*
 * Rasterizes characters once into a single texture sheet, then draws text as textured quads taken
 * from it. The constructor fills the sheet and the table of advances. Line breaking and pen
 * movement both read that table, so the measured width of a line is the distance its pen travels.
 * Each draw rebuilds the vertex list and hands it to the device from memory.
 */
#include "graphics/renderer/debug_font.h"

#include <algorithm>
#include <cmath>

#include "core/color.h"
#include "graphics/pictures/picture.h"
#include "graphics/renderer/vertex_layout.h"

namespace {

constexpr int kEmSize = 12;
constexpr int kLineHeight = 14;
constexpr int kBoxSide = 256;
// Each character has a square cell, with its pen a little inside.
constexpr int kCell = 16;
constexpr int kCellsAcross = 16;
constexpr int kSheetSide = kCell * kCellsAcross;
constexpr int kPenInset = 1;
constexpr int kBaseline = 12;

// Code 65 lies in column 1 of row 4, so its cell starts at (16, 64).
platform::Point CellOf(int character) { return {character % kCellsAcross * kCell, character / kCellsAcross * kCell}; }

void PaintGlyph(const platform::Glyph& glyph, platform::Point cell, Picture& sheet) {
  for (int row = 0; row < glyph.height; ++row) {
    for (int column = 0; column < glyph.width; ++column) {
      const int x = kPenInset + glyph.left + column;
      const int y = kBaseline - glyph.top + row;
      // Pixels beyond the cell are dropped, as they would land in another character's cell or
      // outside the sheet.
      if (std::min(x, y) < 0 || std::max(x, y) >= kCell) continue;
      sheet.At(cell.x + x, cell.y + y) = MakeColor(255, 255, 255, glyph.coverage[row * glyph.width + column]);
    }
  }
}

}  // namespace

std::unique_ptr<DebugFont> DebugFont::Create() {
  const std::unique_ptr<platform::Font> font = platform::Font::Open("Arial", kEmSize);
  return font ? std::make_unique<DebugFont>(*font) : nullptr;
}

DebugFont::DebugFont(platform::Font& font) : cells_({.size = {kSheetSide, kSheetSide}}) {
  Picture sheet(kSheetSide, kSheetSide);
  for (size_t character = ' '; character < advances_.size(); ++character) {
    const platform::Glyph glyph = font.Rasterize(static_cast<char>(character));
    // Whole advances keep the pen on whole pixels, since each line also starts on one.
    advances_[character] = std::round(glyph.advance);
    PaintGlyph(glyph, CellOf(static_cast<int>(character)), sheet);
  }
  cells_.Write(0, 0, sheet.pixels);
}

void DebugFont::Draw(platform::Device& device, const DebugTextRecord& record) {
  vertices_.clear();
  std::string_view text = record.text;
  // Lines start at 0, 14 and so on up to 238, which makes 18 at most. Text left after that is not
  // drawn.
  for (int top = 0; top + kLineHeight <= kBoxSide && !text.empty(); top += kLineHeight) {
    float pen = std::floor(record.x);
    for (const uint8_t character : TakeLine(text)) {
      // The pen stands one pixel inside the cell, so the quad starts one pixel to its left.
      AddGlyph(character, pen - kPenInset, std::floor(record.y) + static_cast<float>(top), record.color);
      pen += advances_[character];
    }
  }
  if (vertices_.empty()) return;

  const platform::Size size = device.BackBufferSize();
  const platform::Combiner tint = {.operation = platform::StageOperation::Modulate};
  platform::DrawState state{.viewport = {.width = size.width, .height = size.height}};
  state.raster.blending = {platform::BlendFactor::SourceAlpha, platform::BlendFactor::InverseSourceAlpha};
  state.stages[0] = {.color = tint, .alpha = tint, .texture = &cells_};
  device.DrawFromMemory(state, LayoutOfFormat(ScreenVertex::kFormat), std::as_bytes(std::span(vertices_)), {},
                        platform::Topology::TriangleList);
}

float DebugFont::WidthOf(std::string_view text) const {
  float width = 0;
  for (const uint8_t character : text) width += advances_[character];
  return width;
}

// A word that is wider than the box is broken where it reaches the edge.
std::string_view DebugFont::TakeLine(std::string_view& text) const {
  size_t end = 0;
  while (end < text.size() && text[end] != '\n' && WidthOf(text.substr(0, end + 1)) <= kBoxSide) ++end;
  // A space exactly at the edge counts, so a word that just fits stays whole. Without a space
  // rfind gives npos, the largest value, and the minimum keeps the edge.
  if (end < text.size() && text[end] != '\n') end = std::min(end, text.rfind(' ', end));
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end);
  // Only one space or newline is consumed at the break, so two newlines in a row leave an empty
  // line.
  if (text.starts_with(' ') || text.starts_with('\n')) text.remove_prefix(1);
  return line;
}

void DebugFont::AddGlyph(uint8_t character, float left, float top, uint32_t color) {
  constexpr platform::Point kCorners[] = {{0, 0}, {kCell, 0}, {0, kCell}, {kCell, 0}, {kCell, kCell}, {0, kCell}};
  const platform::Point cell = CellOf(character);
  for (const platform::Point corner : kCorners) {
    vertices_.push_back({.x = left + static_cast<float>(corner.x) - 0.5f,
                         .y = top + static_cast<float>(corner.y) - 0.5f,
                         .color = color,
                         .u = static_cast<float>(cell.x + corner.x) / kSheetSide,
                         .v = static_cast<float>(cell.y + corner.y) / kSheetSide});
  }
}

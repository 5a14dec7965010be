/*
 * Turns a text or a single picture area into textured quads, first laid out from the origin, then
 * moved and scaled into a layout, then cut to bounds. Text gets one quad per character, line
 * breaks included, and `lines_` records where each line's quads end and how wide it is. Alignment
 * reads those records and clipping discards them, so Align has to come before Clip.
 */
#include "sprites/quad_block.h"

#include "core/numbers.h"

namespace {

constexpr float kTabAdvance = 10;

bool LeavesPenStill(char character) {
  constexpr char kEndOfTransmission = 4;
  constexpr char kEndOfFile = 26;
  return character == '\0' || character == kEndOfTransmission || character == kEndOfFile;
}

// The caller passes a `kept` that is not empty and lies within the quad, so neither division is by
// zero. If a quad spans x 0 to 10 with u 0 to 1 and is kept from 5 on, its left u becomes 0.5.
TexturedQuad Cut(const TexturedQuad& quad, const ScreenRect& kept) {
  const ScreenRect& whole = quad.rect;
  const TextureWindow& window = quad.window;
  const auto uAt = [&](float x) { return Lerp(window.leftU, window.rightU, (x - whole.left) / whole.Width()); };
  const auto vAt = [&](float y) { return Lerp(window.topV, window.bottomV, (y - whole.top) / whole.Height()); };
  return {kept, {uAt(kept.left), vAt(kept.top), uAt(kept.right), vAt(kept.bottom)}};
}

}  // namespace

void QuadBlock::SetText(std::string_view text, const AreaMap& font, ScreenPoint spacing) {
  isText_ = true;
  quads_.clear();
  lines_.clear();
  if (text.empty()) return;

  const ScreenPoint emptyLine = font.EmptyLineSize() + ScreenPoint{0, spacing.y};
  ScreenPoint pen;
  ScreenPoint line = {IsLineBreak(text[0]) ? emptyLine.x : 0, emptyLine.y};
  for (size_t i = 0; i < text.size(); ++i) {
    const TextureArea& glyph = font.GetGlyph(text[i]);
    quads_.push_back({ScreenRect::At(pen, glyph.size), glyph.window});
    if (IsLineBreak(text[i])) {
      lines_.push_back({quads_.size(), line.x});
      pen = {0, pen.y + line.y};
      line = emptyLine;
      continue;
    }
    // The first glyph sets the width without the spacing after it and does not raise line.y, which
    // is why height_ is compared with its quad at the end.
    if (i == 0) {
      pen.x = glyph.size.x + spacing.x;
      line.x = glyph.size.x;
      continue;
    }
    if (text[i] == '\t') {
      pen.x += kTabAdvance;
    } else if (!LeavesPenStill(text[i])) {
      pen.x += glyph.size.x + spacing.x;
      line.y = std::max(line.y, glyph.size.y);
    }
    line.x = std::max(line.x, pen.x);
  }
  // A final break has already closed its line, so no further line is recorded, though height_
  // still counts the empty one below.
  if (!IsLineBreak(text.back())) lines_.push_back({quads_.size(), line.x});
  height_ = std::max(quads_[0].rect.Height(), pen.y + line.y);
}

void QuadBlock::SetArea(const TextureArea& area) {
  isText_ = false;
  quads_.assign({{ScreenRect::At({}, area.size), area.window}});
  lines_.assign({{quads_.size(), area.size.x}});
  height_ = area.size.y;
}

SpritePlacement QuadBlock::Snapped(SpritePlacement placement) const {
  if (isText_) {
    placement.x.start = static_cast<float>(NearestPixel(placement.x.start));
    placement.y.start = static_cast<float>(NearestPixel(placement.y.start));
  }
  return placement;
}

SpritePlacement QuadBlock::PlaceSingleLine(const SpriteLayout& layout) const {
  return Snapped(AlignSprite(layout, {lines_[0].width, height_}));
}

float QuadBlock::ScaleToFitAllLines(const SpriteLayout& layout) const {
  float scale = AlignAxes(layout, {0, height_}).y.scale;
  for (const Line& line : lines_) {
    const float width = layout.scale * line.width;
    if (width > 0) scale = std::min(scale, layout.size.x / width);
  }
  return scale;
}

void QuadBlock::Align(const SpriteLayout& layout) {
  const float commonScale = layout.KeepsAspect() ? ScaleToFitAllLines(layout) : 0;
  // Each line is placed across by its own width but down by the height of the whole block, because
  // the quads already hold their line's offset.
  const auto placeLine = [&](const Line& line) {
    SpritePlacement placement = Snapped(AlignAxes(layout, {line.width, height_}));
    if (layout.horizontal == Alignment::Fit) placement.x.scale = commonScale;
    if (layout.KeepsAspect()) placement.y.scale = commonScale;
    return placement;
  };

  // Runs on across the lines, as each begins where the last one ended. The quads are changed in
  // place, so a second Align would move them again.
  size_t quad = 0;
  for (const Line& line : lines_) {
    const SpritePlacement placement = IsSingleLine() ? PlaceSingleLine(layout) : placeLine(line);
    for (; quad < line.endQuad; ++quad) quads_[quad].rect = placement.Apply(quads_[quad].rect);
  }
}

void QuadBlock::Clip(const ScreenRect& bounds) {
  size_t keptCount = 0;
  for (const TexturedQuad& quad : quads_) {
    const ScreenRect kept = quad.rect.Intersect(bounds);
    // Writing never overtakes reading, so the quads still to come are intact. Those without any
    // area are dropped even inside the bounds.
    if (!kept.IsEmpty()) quads_[keptCount++] = kept == quad.rect ? quad : Cut(quad, kept);
  }
  quads_.resize(keptCount);
  lines_.clear();
}

/*
 * Works out, for each axis, where a sprite starts in its container and how much it is magnified.
 */
#include "sprites/sprite_layout.h"

#include "core/numbers.h"

namespace {

AxisPlacement AlignAxis(Alignment alignment, float anchor, float room, float extent, float scale) {
  const float scaledExtent = scale * extent;
  switch (alignment) {
    case Alignment::Start: return {anchor, scale};
    // With anchor 10, room 100 and a scaled extent of 40, the start is 10 + 30 = 40; a sprite that
    // is too large starts before the anchor.
    case Alignment::Center: return {anchor + (room - scaledExtent) * 0.5f, scale};
    case Alignment::End: return {anchor + room - scaledExtent, scale};
    case Alignment::Stretch:
    // Fills the room whatever the layout's scale, which serves only when there is no extent to
    // divide by.
    case Alignment::Fit: return {anchor, extent != 0 ? room / extent : scale};
    case Alignment::Shrink: return {anchor, room < scaledExtent && scaledExtent != 0 ? room / scaledExtent : scale};
  }
  return {0, scale};
}

}  // namespace

SpritePlacement AlignAxes(const SpriteLayout& layout, ScreenPoint spriteSize) {
  const ScreenPoint anchor = layout.Anchor();
  return {AlignAxis(layout.horizontal, anchor.x, layout.size.x, spriteSize.x, layout.scale),
          AlignAxis(layout.vertical, anchor.y, layout.size.y, spriteSize.y, layout.scale)};
}

SpritePlacement AlignSprite(const SpriteLayout& layout, ScreenPoint spriteSize) {
  SpritePlacement placement = AlignAxes(layout, spriteSize);
  // Only the scales change, so under Fit the spare room is left at the right or the bottom.
  if (layout.KeepsAspect()) placement.x.scale = placement.y.scale = std::min(placement.x.scale, placement.y.scale);
  return placement;
}

int NearestPixel(float coordinate) { return ToInt(coordinate + 0.5f); }

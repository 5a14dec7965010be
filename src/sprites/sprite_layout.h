#pragma once

#include <cstdint>
#include <optional>

#include "sprites/screen_rect.h"

constexpr uint32_t kNoTint = 0xFFFFFFFF;

// The device puts the centres of pixels on whole numbers, half a pixel from where layout has their edges.
constexpr float kHalfPixel = 0.5f;

// How a sprite sits in its container along one axis.
enum class Alignment {
  Start,
  Center,
  End,
  Stretch,
  Fit,     // as Stretch, but both axes take the smaller scale
  Shrink,  // as Stretch, but only when the sprite is too large
};

// All that a sprite knows of its container.
struct SpriteLayout {
  ScreenPoint position;
  ScreenPoint size;
  ScreenPoint hotspot;
  ScreenPoint spacing;  // added between letters and between lines
  Alignment horizontal = Alignment::Start;
  Alignment vertical = Alignment::Start;
  float scale = 1;
  uint32_t color = kNoTint;
  std::optional<ScreenRect> clip;

  ScreenPoint Anchor() const { return position + hotspot; }
  bool KeepsAspect() const { return horizontal == Alignment::Fit || vertical == Alignment::Fit; }
};

class SpriteContainer {
 public:
  virtual ~SpriteContainer() = default;
  virtual SpriteLayout GetSpriteLayout() const = 0;
  // The sprite is being deleted, or has gone to another container.
  virtual void OnSpriteLost() = 0;
};

// Where a sprite starts along one axis, and how much it is magnified.
struct AxisPlacement {
  float start = 0;
  float scale = 1;

  float Apply(float coordinate) const { return coordinate * scale + start; }
  float Undo(float coordinate) const { return (coordinate - start) / scale; }
};

struct SpritePlacement {
  AxisPlacement x;
  AxisPlacement y;

  ScreenRect Apply(const ScreenRect& rect) const {
    return {x.Apply(rect.left), y.Apply(rect.top), x.Apply(rect.right), y.Apply(rect.bottom)};
  }
  ScreenRect Undo(const ScreenRect& rect) const {
    return {x.Undo(rect.left), y.Undo(rect.top), x.Undo(rect.right), y.Undo(rect.bottom)};
  }
};

// Each axis by itself, whether or not the layout keeps the aspect.
SpritePlacement AlignAxes(const SpriteLayout& layout, ScreenPoint spriteSize);
SpritePlacement AlignSprite(const SpriteLayout& layout, ScreenPoint spriteSize);

// Halves go up.
int NearestPixel(float coordinate);

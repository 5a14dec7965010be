#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "sprites/area_map.h"
#include "sprites/sprite_layout.h"

struct TexturedQuad {
  ScreenRect rect;
  TextureWindow window;
};

// The quads of a text or of one area, on their way from the origin to their place on the screen.
class QuadBlock {
 public:
  void SetText(std::string_view text, const AreaMap& font, ScreenPoint spacing);
  void SetArea(const TextureArea& area);

  bool IsSingleLine() const { return lines_.size() == 1; }
  // Text starts on a whole pixel, which keeps it crisp.
  SpritePlacement PlaceSingleLine(const SpriteLayout& layout) const;
  // Moves and scales each line to where the layout wants it.
  void Align(const SpriteLayout& layout);
  // Cuts the quads, and their pictures with them, and drops those that are outside.
  void Clip(const ScreenRect& bounds);

  std::span<const TexturedQuad> Quads() const { return quads_; }

 private:
  struct Line {
    size_t endQuad = 0;
    float width = 0;
  };

  SpritePlacement Snapped(SpritePlacement placement) const;
  float ScaleToFitAllLines(const SpriteLayout& layout) const;

  std::vector<TexturedQuad> quads_;
  std::vector<Line> lines_;
  float height_ = 0;
  bool isText_ = false;
};

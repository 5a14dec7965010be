/*
 * Recomputes all four corners of a screen-space square whenever the pointer moves or the screen
 * width changes.
 */
#include "graphics/renderer/cursor_quad.h"

namespace {

constexpr float kShareOfScreenWidth = 0.04f;
constexpr float kDepth = 0.01f;

}  // namespace

CursorQuad::CursorQuad() {
  primitive_.SetVertices(corners_);
  PlaceCorners();
}

void CursorQuad::SetCursorSize(int screenWidth) {
  // A screen 800 pixels wide gives 32, the same as the initial side.
  side_ = kShareOfScreenWidth * static_cast<float>(screenWidth);
  PlaceCorners();
}

void CursorQuad::MoveTo(int x, int y) {
  x_ = static_cast<float>(x);
  y_ = static_cast<float>(y);
  PlaceCorners();
}

void CursorQuad::PlaceCorners() {
  for (size_t i = 0; i < corners_.size(); ++i) {
    // Index 2 gives right 1 and down 0, the top right corner.
    const float right = i < 2 ? 0 : 1;
    const float down = i % 2 == 0 ? 0 : 1;
    // A picture's bottom row comes first.
    corners_[i] = {
        .x = x_ + right * side_ - 0.5f, .y = y_ + down * side_ - 0.5f, .z = kDepth, .u = right, .v = 1 - down};
  }
}

#pragma once

#include <span>

#include "tools/paint/canvas.h"

// Paths on a grid of 24 by 24, where "O x y radius" is a circle. They are filled, drawn with a pen, and then cut out
// with a finer pen.
struct Icon {
  const char* name = "";
  const char* filled = "";
  const char* stroked = "";
  const char* cut = "";
};

std::span<const Icon> AllIcons();
// In white.
Canvas PaintIcon(const Icon& icon, int size);

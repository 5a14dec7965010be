#pragma once

#include "tools/paint/canvas.h"

constexpr char kDisplayFamily[] = "DejaVu Serif Condensed";
// In the layout's units.
constexpr float kLogoWidth = 280;
constexpr float kLogoHeight = 170;

// A horse's head in a horseshoe over the game's name, on nothing.
Canvas PaintLogo(int width);
// The title's picture: a finish in the evening sun. Its shape is 4 to 3.
Canvas PaintRaceDay(int width, int height);
// The quiet green behind the pages.
Canvas PaintBackdrop(int width, int height);
Canvas PaintCursor(int width, int height);

/*
 * Paints the layers of a jockey's silks as separate square pictures of one size: a halo, the
 * shading, and then white patterns for jacket, sleeves and cap. The shapes are drawn on a grid of
 * 100 and scaled on painting. Patterns may run past their part, since PaintSilksLayers masks each
 * with the part's own shape. The order of the layers numbers their areas for the scripts.
 */
#include "tools/menus/silks.h"

#include <algorithm>
#include <array>

#include "tools/menus/palette.h"

namespace {

// All shapes are on a grid of this size.
constexpr float kGrid = 100;

// Mirrors about x = 50: a point at 30 turns to -30 and moves to 70.
Path WithMirrorImage(Path path) { return path.Add(path.Scaled(-1, 1).Moved({kGrid, 0})); }

Path Jacket() {
  return Path::Parse("M42 31 Q50 37 58 31 L71 36 Q73 52 71 64 L72 94 Q50 99 28 94 L29 64 Q27 52 29 36 Z");
}
Path Sleeves() { return WithMirrorImage(Path::Parse("M30 35.6 Q20 39 16 52 Q9 70 7 86 L19 89 Q23 72 30 60 Z")); }
Path Cap() { return Path::Parse("M35 24 C32 -2 66 -2 65 20 L78 25 Q70 29 61 25.5 Q48 28 35 24 Z"); }

Path Bands(float first, float period, float width, bool upright) {
  Path bands;
  // Runs until a band would start beyond the grid, so the period must be above zero. From 21 in
  // steps of 13 there are seven, the last at 99.
  for (int band = 0; first + band * period < kGrid; ++band) {
    const float at = first + band * period;
    bands.Add(upright ? Path::Rectangle(at, 0, width, kGrid) : Path::Rectangle(0, at, kGrid, width));
  }
  return bands;
}

Path Spots(Point first, float period, float radius) {
  Path spots;
  for (int row = 0; row < 6; ++row) {
    for (int column = -3; column <= 3; ++column) {
      // Odd rows move half a period sideways. With a period of 17 from (50, 44), the next row has
      // a spot at (58.5, 57.6).
      spots.Add(Path::Circle(first + Point{column + row % 2 * 0.5f, row * 0.8f} * period, radius));
    }
  }
  return spots;
}

Path Quarters(Point center) {
  return Path::Rectangle(0, 0, center.x, center.y).Add(Path::Rectangle(center.x, center.y, kGrid, kGrid));
}

Path Everything() { return Path::Rectangle(0, 0, kGrid, kGrid); }

// The place in the list is the pattern's number, counted from the part's first area, so reordering
// changes what the scripts show.
std::array<Path, kJacketPatterns> JacketPatterns() {
  const Path sash = Path::Line({{30, 34}, {74, 92}}).Stroked(12);
  return {Everything(),
          Bands(21, 13, 6.5f, true),
          Bands(42, 18, 9, false),
          sash,
          Path::Line({{30, 34}, {72, 94}}).MoveTo({70, 34}).LineTo({28, 94}).Stroked(9),
          Spots({50, 44}, 17, 4.4f),
          Path::Parse("M50 42 L66 65 L50 88 L34 65 Z"),
          Path::Star({50, 64}, 19, 7.6f),
          Quarters({50, 64}),
          Path::Parse("M26 46 L50 66 L74 46 V60 L50 80 L26 60 Z")};
}

// Slanting patterns are drawn for the left sleeve and mirrored; the level bands cross both as they
// are.
std::array<Path, kSleevePatterns> SleevePatterns() {
  return {Everything(), Bands(44, 15, 7.5f, false), WithMirrorImage(Path::Parse("M5 48 L32 58 V70 L5 60 Z")),
          WithMirrorImage(Path::Parse("M29 38 Q16 54 9.5 88 M31 48 Q21 64 15.5 90").Stroked(3)),
          WithMirrorImage(Path::Parse("M0 57 L32 68 V99 H0 Z"))};
}

std::array<Path, kCapPatterns> CapPatterns() {
  return {Everything(), Path::Rectangle(0, 10, kGrid, 6.5f), Quarters({50, 14}), Path::Star({50, 13}, 8.5f, 3.4f),
          Spots({50, 8}, 10, 2.7f)};
}

Canvas Filled(const Path& path, int size) {
  Canvas canvas(size, size);
  canvas.Fill(path.Scaled(size / kGrid), kWhite);
  return canvas;
}

// Lets dark colours stand out from a dark page.
Canvas Halo(int size) {
  Canvas halo(size, size);
  // The line is size / 45 wide but at least 1.4 pixels, a floor that holds up to a size of 63.
  halo.Stroke(Jacket().Add(Sleeves()).Add(Cap()).Scaled(size / kGrid), std::max(1.4f, size / 45.0f), kWhite);
  return halo;
}

Canvas Shading(int size) {
  const float scale = size / kGrid;
  Canvas shading(size, size);
  // Given in pixels, because this paint goes to the canvas directly. It spans the jacket from 28
  // to 72, dark at both edges and lightest at about 43.
  const Paint roundness = LinearGradient({28 * scale, 0}, {72 * scale, 0},
                                         {{0, 0x30000000}, {0.2f, 0}, {0.35f, 0x20FFFFFF}, {0.6f, 0}, {1, 0x48000000}});
  shading.Fill(Jacket().Add(Cap()).Scaled(scale), roundness);
  shading.Fill(Sleeves().Scaled(scale), 0x18000000);
  const Path seams = Path::Parse("M61 25.5 L65 20 M41 33 Q50 41 59 33 M50 37 V96 M8 82 L20 85 M92 82 L80 85");
  shading.Stroke(Jacket().Add(Cap()).Add(seams).Scaled(scale), 0.8f * scale, 0x50000000);
  return shading;
}

}  // namespace

std::vector<Canvas> PaintSilksLayers(int size) {
  std::vector<Canvas> layers = {Halo(size), Shading(size)};
  const auto addPart = [&](const Path& part, const auto& patterns) {
    const Canvas mask = Filled(part, size);
    // The layer is masked in place, right after it joins the list; the mask itself is painted once
    // for each part.
    for (const Path& pattern : patterns) layers.emplace_back(Filled(pattern, size)).Mask(mask);
  };
  addPart(Jacket(), JacketPatterns());
  addPart(Sleeves(), SleevePatterns());
  addPart(Cap(), CapPatterns());
  return layers;
}

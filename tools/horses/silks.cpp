/*
 * Paints the grey cloth and patterns of the silks, and one picture that holds the plain colours
 * and the face. A garment and its patterns are filled with the same Silk paint, so light and folds
 * run on unbroken from one to the other. InSwatch and PaintSwatches are two halves of one layout:
 * they share the width and reach of a swatch, and a change to either has to suit both.
 */
#include "tools/horses/silks.h"

namespace {

constexpr int kSize = 128;
constexpr float kMiddle = kSize / 2.0f;
constexpr uint32_t kOwnColor = 0xFF808080;
constexpr uint32_t kSkin = 0xFFE6B08C;
// Indexed by the value of Swatch, so the order has to match that enum.
constexpr uint32_t kSwatchColors[] = {0xFFFBFAF6, 0xFF26242A, 0xFF9A5C30, kSkin,
                                      0xFF3A2418, 0xFFD0D4DA, 0xFFB8262C, 0xFF2A2A2C};
// Eight colours give 16 pixels each. The division drops any remainder: nine colours would get 14
// and leave two columns unpainted.
constexpr int kSwatchWidth = kSize / std::size(kSwatchColors);
// A swatch goes from light to dark within a few pixels of its middle. Across more, a thin rein would be drawn from so
// reduced a picture that the neighbouring swatches ran into it.
constexpr float kSwatchReach = 3;

Path Repeated(const Path& path, int count, Point step) {
  Path all;
  for (int i = 0; i < count; ++i) all.Add(path.Moved(step * static_cast<float>(i)));
  return all;
}

// A jacket's picture is its back and then its front, each half as wide as it is high, with the collar at the top.
Path BackAndFront(const Path& back) { return Path(back).Add(back.Scaled(-1, 1).Moved({kSize, 0})); }

std::vector<Path> JacketPatterns() {
  const Path sash = Path::Parse("M4 14 L22 8 L62 108 L44 116 Z");
  // Six steps of 21.3 make 127.8, nearly the full width, so the spacing carries on across the
  // picture's edge.
  const Path spots = Repeated(Repeated(Path::Ellipse({11, 28}, 5.5f, 7.5f), 6, {21.3f, 0}), 3, {0, 40});
  // The first pattern is empty, yet it counts and gets a number. In the stripes, the last bar runs
  // from 124 to 132 and is cut off at 128; the extra strip from 0 to 4 is its other half. The
  // staggered spots likewise put half a spot at either edge.
  return {{},
          Repeated(Path::Rectangle(4, 0, 8, kSize), 8, {16, 0}).Moved({8, 0}).Add(Path::Rectangle(0, 0, 4, kSize)),
          Repeated(Path::Rectangle(0, 26, kSize, 16), 3, {0, 32}),
          BackAndFront(sash),
          Repeated(Path::Parse("M10 12 L54 114 M54 12 L10 114").Stroked(11), 2, {64, 0}),
          Path(spots).Add(Repeated(Repeated(Path::Ellipse({0, 48}, 5.5f, 7.5f), 7, {21.3f, 0}), 2, {0, 40})),
          BackAndFront(Path::Parse("M32 22 L52 62 L32 102 L12 62 Z")),
          BackAndFront(Path::Star({0, 0}, 23, 9.5f).Scaled(1, 1.5f).Moved({32, 62})),
          Path::Rectangle(32, 0, 64, 64).Add(Repeated(Path::Rectangle(0, 64, 32, 64), 2, {96, 0})),
          BackAndFront(Path::Parse("M0 26 L32 66 L64 26 V52 L32 92 L0 52 Z"))};
}

// The cuff is at the top.
std::vector<Path> SleevePatterns() {
  return {{},
          Repeated(Path::Rectangle(0, 14, kSize, 16), 4, {0, 32}),
          Path::Rectangle(0, 74, kSize, 24),
          Repeated(Path::Rectangle(0, 0, 16, kSize), 4, {32, 0}),
          Path::Rectangle(0, 0, kSize, 60)};
}

// Seen from above.
std::vector<Path> CapPatterns() {
  constexpr Point kCrown = {kMiddle, kMiddle};
  Path spots = Path::Circle(kCrown, 9);
  // Seven spots, 360 / 7 degrees apart, in a ring 38 pixels from the crown. Their outer edge at 47
  // stays within the roughly 61 pixels that the cap's mesh uses.
  for (int i = 0; i < 7; ++i) spots.Add(Path::Circle({64, 26}, 9).Rotated(360.0f / 7 * static_cast<float>(i), kCrown));
  return {{},
          Path::Circle(kCrown, 38).Stroked(16),
          Repeated(Path::Rectangle(0, 0, 64, 64), 2, kCrown),
          Path::Star(kCrown, 46, 19),
          spots};
}

std::vector<Path> Patterns(Garment garment) {
  if (garment == Garment::Jacket) return JacketPatterns();
  return garment == Garment::Sleeves ? SleevePatterns() : CapPatterns();
}

// The light on the silk, and its folds.
Paint Silk(Garment garment) {
  if (garment == Garment::Cap)
    return RadialGradient({64, 58}, 64, {{0, 0xFF929292}, {0.6f, kOwnColor}, {1, 0xFF666666}});
  return [garment](Point at) {
    // Lightest at x = 32, the middle of the back, and darkest at x = 96, the middle of the front.
    const float light = garment == Garment::Jacket ? 0.13f * Wave(at.x / kSize, 0.25f) : 0;
    // x is divided by 32 but y by 9, which stretches the folds sideways, and the wave bends them.
    const float folds = SmoothNoise({at.x / 32, at.y / 9 + Wave(at.x / 64)}, 0, 4) - 0.5f;
    return Brightened(kOwnColor, 0.92f + light + 0.16f * folds);
  };
}

void PaintFace(Canvas& canvas) {
  // The face is drawn in coordinates from 0 to 128 and moved into the right half, beside the
  // swatches. Later fills cover earlier ones, so the order matters.
  const auto place = [](const Path& path) { return path.Moved({kSize, 0}); };
  canvas.Fill(place(Path::Rectangle(0, 0, kSize, kSize)),
              LinearGradient({0, 60}, {0, kSize}, {{0, kSkin}, {1, Brightened(kSkin, 0.72f)}}));
  canvas.Fill(place(Path::Rectangle(2, 0, 60, 76, 8)), 0xFF3B2A1E);
  canvas.Stroke(place(Path::Parse("M68 50 Q74 112 96 118 Q118 112 124 50")), 3, 0xFF202024);
  canvas.Fill(place(Path::Rectangle(0, 50, kSize, 7)), 0xFF202024);
  canvas.Fill(place(Path::Rectangle(76, 43, 40, 24, 8)), 0xFFE8E8EC);
  canvas.Fill(place(Repeated(Path::Rectangle(78, 46, 17, 18, 6), 2, {19, 0})), 0xFF27394A);
  canvas.Stroke(place(Path::Parse("M90 93 H102")), 2.5f, 0xFF9A5448);
}

}  // namespace

int PatternCount(Garment garment) { return static_cast<int>(Patterns(garment).size()); }

Canvas PaintGarment(Garment garment) {
  Canvas canvas(kSize, kSize);
  canvas.Fill(Silk(garment));
  return canvas;
}

Canvas PaintPattern(Garment garment, int pattern) {
  Canvas canvas(kSize, kSize);
  // Patterns count from 1. A number outside the range makes `at` throw.
  canvas.Fill(Patterns(garment).at(pattern - 1), Silk(garment));
  return canvas;
}

Shape InSwatch(Shape shape, Swatch swatch) {
  for (MshVertex& vertex : shape.vertices) {
    // The middle column of the swatch, in a picture 256 wide: swatch 3 gives 3.5 * 16 / 256 =
    // 0.21875, or pixel 56.
    vertex.u = (static_cast<float>(swatch) + 0.5f) * kSwatchWidth / (2 * kSize);
    // The normal's y picks the shade. A normal of unit length stays within 3 pixels of the middle
    // row, just where PaintSwatches puts its gradient, so the shape has to be in its final
    // position already.
    vertex.v = 0.5f + kSwatchReach / kSize * vertex.normal.y;
  }
  return shape;
}

Canvas PaintSwatches() {
  Canvas canvas(2 * kSize, kSize);
  float left = 0;
  for (const uint32_t color : kSwatchColors) {
    canvas.Fill(Path::Rectangle(left, 0, kSwatchWidth, kSize),
                LinearGradient({0, kMiddle - kSwatchReach}, {0, kMiddle + kSwatchReach},
                               {{0, color}, {0.5f, Brightened(color, 0.86f)}, {1, Brightened(color, 0.55f)}}));
    left += kSwatchWidth;
  }
  PaintFace(canvas);
  return canvas;
}

/*
 * Paints the menus' logo, backdrop and mouse cursor from paths and gradients. Shapes are written
 * in fixed units and scaled to the width asked for. The order of painting matters, because later
 * fills cover earlier ones, and erasing cuts through whatever is already there.
 */
#include "tools/menus/artwork.h"

#include <cmath>

#include "core/numbers.h"
#include "tools/menus/palette.h"

namespace {

// Facing left, in the logo's units around the middle of the horseshoe.
constexpr char kHorseHead[] =
    "M-9 34 C-8 24 -1 17 0 6 C-4 9 -9 8 -12 9 L-18 14 C-20 17 -24 17 -26 15 C-29 14 -30 10 -28 7 L-17 -11 C-15 -16 -12 "
    "-19 -9 -21 L-10 -31 L-4 -24 L-1 -32 L2 -22 C18 -20 28 -2 27 22 Q14 38 -9 34 Z";

void PaintEmblem(Canvas& canvas, Point center, float scale, const Paint& metal) {
  const auto placed = [&](const Path& path) { return path.Scaled(scale).Moved(center); };
  canvas.Fill(placed(Path::Parse("M-22 -50 H-41 V-43 H-37 C-68 0 -44 54 0 54 C44 54 68 0 37 -43 H41 V-50 H22 C58 -6 40 "
                                 "41 0 41 C-40 41 -58 -6 -22 -50 Z")),
              metal);
  // Each nail hole is mirrored to the other branch, which makes eight.
  for (Point nail : {Point{40, -22}, Point{45.3f, 0}, Point{40.5f, 21}, Point{26, 39}}) {
    canvas.Erase(placed(Path::Circle(nail, 1.9f).Add(Path::Circle({-nail.x, nail.y}, 1.9f))));
  }
  canvas.Fill(placed(Path::Parse(kHorseHead)), kCream);
  // Mane, mouth and eye are cut out after the head is filled, so what lies behind the logo shows
  // through them.
  canvas.Erase(placed(Path::Parse("M3 -17 C15 -12 21 2 20 26 M0 6 Q4 2 2 -5 M-24 5 L-18 13").Stroked(1.2f)));
  canvas.Erase(placed(Path::Circle({-10.5f, -9}, 1.7f).Add(Path::Circle({-25.5f, 10}, 1.1f))));
}

}  // namespace

Canvas PaintLogo(int width) {
  const float scale = width / kLogoWidth;
  // Takes its range in logo units, so that emblem and lettering each get the whole sheen. The
  // horseshoe reaches from 50 above its centre at 54 to 54 below, hence 4 to 108.
  const auto metal = [&](float top, float bottom) {
    return LinearGradient({0, top * scale}, {0, bottom * scale}, {{0, 0xFFF9E6A8}, {0.5f, kBrass}, {1, 0xFFB58638}});
  };
  Canvas logo(width, RoundToInt(kLogoHeight * scale));
  PaintEmblem(logo, Point{140, 54} * scale, scale, metal(4, 108));
  // Without the font the logo is still painted, but has no name.
  if (const auto font = platform::Font::Open(kDisplayFamily, RoundToInt(38 * scale), platform::FontWeight::Bold)) {
    const float spacing = 2 * scale;
    logo.Write(*font, "BREVANOR", {(width - TextWidth(*font, "BREVANOR", spacing)) / 2, 150 * scale}, metal(122, 152),
               spacing);
  }
  logo.Fill(Path::Parse("M24 163 L132 162 V164 Z M256 163 L148 164 V162 Z M140 159 L144 163 L140 167 L136 163 Z")
                .Scaled(scale),
            kBrass);
  return logo;
}

Canvas PaintBackdrop(int width, int height) {
  Canvas backdrop(width, height);
  const Paint glow = RadialGradient({width * 0.5f, height * 0.2f}, width * 0.8f, {{0, kRacingGreen}, {1, kDarkGreen}});
  // Mown stripes, and a grain that keeps the gradient from showing its steps.
  backdrop.Fill([&](Point point) {
    // Seven pairs of stripes cross the width: at 1400 pixels a pair takes 200, the first half at
    // 0.84 and the second at 0.8. Adding 0.6 y makes them slant.
    const float stripe = std::fmod((point.x + point.y * 0.6f) * 7 / width, 1.0f) < 0.5f ? 0.84f : 0.8f;
    return Brightened(glow.At(point), stripe + 0.03f * HashNoise(ToInt(point.x), ToInt(point.y)));
  });
  return backdrop;
}

Canvas PaintCursor(int width, int height) {
  // Only the width sets the scale. The shadow's offset, the blur, the outline and the gradient are
  // in pixels and don't grow with it.
  const Path arrow = Path::Parse("M2 2 L26 24 L16 25 L21 36 L16 38 L11 27 L2 34 Z").Scaled(width / 64.0f);
  Canvas cursor(width, height);
  cursor.Fill(arrow.Moved({3, 4}), 0x70000000);
  // Blurs all that is on the canvas, so it has to come before the arrow itself.
  cursor.Blur(3);
  // The fill that follows hides the inner half of this stroke, leaving an outline of 2 pixels.
  cursor.Stroke(arrow, 4, kDarkGreen);
  cursor.Fill(arrow, LinearGradient({0, 0}, {20, 40}, {{0, kWhite}, {0.4f, kCream}, {1, kBrass}}));
  return cursor;
}

/*
 * Paints the race picture from back to front on a single canvas: sky, hills, trees, stand, grass,
 * rail, and then the horses. Painter's methods work in the layout's units, and its Fill turns them
 * into pixels, so the composition is the same at any size. Only the horses go round Fill, since
 * PaintRunner does its own scaling. Noise takes the place of random numbers, with fixed seeds.
 */
#include <cmath>

#include "core/numbers.h"
#include "tools/menus/artwork.h"
#include "tools/menus/palette.h"
#include "tools/menus/runner.h"

// The picture is laid out on 800 by 600. The title menu covers its left 320.

namespace {

constexpr float kWidth = 800;
constexpr float kHorizon = 352;
// Also steers the fan of stripes in the grass and the slant of the rail's shadows, but not the
// shading of the horses.
constexpr Point kSun = {640, 262};

class Painter {
 public:
  // The scale comes from the width alone, so a height of another shape cuts the picture off or
  // leaves its foot unpainted.
  Painter(int width, int height) : canvas_(width, height), scale_(width / kWidth) {}

  // Each step covers parts of those before it, so the order matters. The canvas is moved out at
  // the end, which is why this can only be called on a painter that is given up.
  Canvas Finish() && {
    Sky();
    Ridge(296, 46, 150, 1, 0xFFC9A57E);
    Ridge(326, 30, 110, 2, 0xFF8E9468);
    Trees();
    Grandstand();
    Turf();
    Rail();
    Horse({{150, 462}, 0.7f, kGathered, 0xFF6B4026, 0xFF6C3C94, kCream});
    Horse({{425, 452}, 0.72f, kReaching, 0xFFB9B1A4, 0xFF2456A8, 0xFFF2D04C});
    Horse({{676, 478}, 0.86f, kGathered, 0xFF3A2A26, 0xFFE9B830, 0xFF1E5E3C});
    Horse({{540, 556}, 1.42f, kReaching, 0xFF8A4622, 0xFFC22A32, kCream});
    return std::move(canvas_);
  }

 private:
  void Fill(const Path& path, const Paint& paint) {
    // The path goes to pixels and each pixel back to the layout: at a scale of 2, pixel 400 asks
    // the paint for its colour at 200.
    canvas_.Fill(path.Scaled(scale_), [&](Point pixel) { return paint.At(pixel * (1 / scale_)); });
  }

  void Sky() {
    const Paint air =
        LinearGradient({0, 0}, {0, 320}, {{0, 0xFF2F6670}, {0.45f, 0xFF93B3A0}, {0.8f, 0xFFF3D596}, {1, 0xFFF6B86E}});
    const Path sky = Path::Rectangle(0, 0, kWidth, kHorizon);
    Fill(sky, air);
    Fill(sky, RadialGradient(kSun, 300, {{0, 0xF0FFF3C8}, {0.3f, 0x70FFE6A8}, {1, 0x00FFE0A0}}));
    Fill(Path::Circle(kSun, 34), 0xFFFFFBE8);
    Fill(sky, [](Point point) {
      // The unequal divisors draw the noise out into streaks over five times as long as they are
      // high, and the share of x tilts them.
      const float density = FractalNoise({point.x / 190, (point.y + point.x * 0.06f) / 34}, 4, 7);
      return WithAlpha(MixColors(kCream, 0xFFFFD2A0, point.y / 240), (density - 0.55f) * 3 * (1 - point.y / 290));
    });
  }

  void Ridge(float level, float height, float wavelength, int seed, uint32_t color) {
    // Runs along the foot from right to left, so that the crest, added from left to right, closes
    // the outline without crossing it.
    Path ridge = Path::Line({{kWidth, kHorizon}, {0, kHorizon}});
    for (int x = 0; x <= kWidth; x += 4) {
      ridge.LineTo({1.0f * x, level + height * (0.5f - FractalNoise({x / wavelength, 0}, 3, seed))});
    }
    Fill(ridge, LinearGradient({0, level - height}, {0, kHorizon}, {{0, color}, {1, MixColors(color, kCream, 0.3f)}}));
  }

  void Trees() {
    Fill(Path::Rectangle(0, kHorizon - 8, kWidth, 12), 0xFF2F5638);
    for (int i = 0; i < 420; ++i) {
      const float x = kWidth * HashNoise(i, 1), height = 34 * SmoothNoise({x / 36, 0}, 5) * HashNoise(i, 2);
      Fill(Path::Circle({x, kHorizon - height}, 4 + 5 * HashNoise(i, 3)),
           MixColors(0xFF2F5638, 0xFF6C7F48, height / 30));
    }
  }

  void Grandstand() {
    Fill(Path::Parse("M200 296 H480 V356 H200 Z"), 0xFF35463C);
    constexpr uint32_t kClothes[] = {kCream, 0xFFD9705A, 0xFFE8C468, 0xFF7FA3B8, 0xFFB8A48C};
    for (int i = 0; i < 700; ++i) {
      // Seven rows from y = 315 to 345. Five colours over seven rows keep a row from having one
      // colour: person 10 is in row 3 and wears the first colour.
      Fill(Path::Circle({203 + 274 * HashNoise(i, 4), 315 + i % 7 * 5.0f}, 1.5f), kClothes[i % std::size(kClothes)]);
    }
    Fill(Path::Rectangle(196, 347, 288, 9), 0xFFE2D3B0);
    for (int x = 200; x <= 480; x += 40) {
      Fill(Path::Rectangle(x - 1, 296, 2.4f, 56), 0xFFE2D3B0);
      Fill(Path::Parse("M-0.5 280 V256 L14 260 L0.5 264 V280 Z").Moved({1.0f * x, 0}), x % 80 ? 0xFFB8382E : kCream);
    }
    Fill(Path::Parse("M196 277 H484 L498 296 H182 Z"), kRacingGreen);
    Fill(Path::Rectangle(182, 295, 316, 4), kCream);
  }

  void Turf() {
    const Paint grass = LinearGradient({0, kHorizon}, {0, 600}, {{0, 0xFFB4B85A}, {0.3f, 0xFF6E9A3E}, {1, 0xFF23552C}});
    Fill(Path::Rectangle(0, kHorizon + 2, kWidth, 600), [&](Point point) {
      // Constant along lines that meet at (640, 280), which makes the stripes fan out. The grass
      // begins at 354, so the divisor stays well above zero.
      const float across = (point.x - kSun.x) / (point.y - 280);
      // The factor of 12 drives tanh close to -1 or 1 over most of a stripe, leaving a narrow soft
      // edge.
      const float stripe = std::tanh(12 * std::sin(across * 7));
      return Brightened(grass.At(point),
                        0.93f + 0.04f * stripe + 0.14f * FractalNoise({point.x / 14, point.y / 1.6f}, 2));
    });
  }

  void Rail() {
    for (int x = 12; x < kWidth; x += 46) {
      // The same slope as the rail below, which drops 9.6 over the width of 800.
      const float top = 372 + x * 0.012f;
      // Leans away from the sun: the post at 472 throws its shadow about 20 to the left.
      Fill(Path::Line({{1.0f * x, top + 24}, {x + (x - kSun.x) * 0.12f, top + 38}}).Stroked(2.4f), 0x30102810);
      Fill(Path::Rectangle(x - 1.4f, top, 2.8f, 24), 0xFFE6DCC0);
    }
    Fill(Path::Line({{0, 372}, {kWidth, 381.6f}}).Stroked(4), 0xFFFFF8E4);
    Fill(Path::Rectangle(762, 290, 4, 116), kCream);
    Fill(Path::Circle({764, 282}, 14), 0xFFC22A32);
    Fill(Path::Circle({764, 282}, 8), kCream);
  }

  void Horse(const Runner& runner) { PaintRunner(canvas_, runner, scale_); }

  Canvas canvas_;
  float scale_;
};

}  // namespace

Canvas PaintRaceDay(int width, int height) { return Painter(width, height).Finish(); }

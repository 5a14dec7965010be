/*
 * Paints the ground, foliage, flower beds, smoke and rain from noise, scattered marks and simple
 * formulas. The grey grounds add up layers of noise as deviations from one mean grey, and
 * UnderGrain brightens a vertex colour by the inverse of that mean. Marks that must repeat go
 * through Stamp, which carries them over the edges. Seeds are fixed, so the pictures come out the
 * same on each run as long as the order of the draws is kept.
 */
#include <array>

#include "core/color.h"
#include "core/numbers.h"
#include "tools/scenery/colors.h"
#include "tools/scenery/dice.h"
#include "tools/scenery/pictures/pictures.h"

namespace {

constexpr int kSize = 512;
constexpr float kMeanGrey = 0.86f;

// `cells` features across the picture, and `stretch` times as many down it.
float Grain(Point point, int cells, int seed, int stretch = 1) {
  // With 20 cells and a stretch of 2, x runs to 20 across the picture and y to 40 down it, a whole
  // multiple of the cells. Taking off a half turns the noise into a deviation for Tone.
  return SmoothNoise({point.x * cells / kSize, point.y * cells * stretch / kSize}, seed, cells) - 0.5f;
}

// Bright spots lean toward yellow and dark ones toward blue.
uint32_t Tone(float deviation) {
  // A deviation of 0.1 gives 0.975, 0.96 and 0.945, or 248, 244 and 240 as bytes. The clamp keeps
  // the cast within a byte.
  const auto channel = [&](float gain) {
    return static_cast<uint8_t>(255 * std::clamp(kMeanGrey + deviation * gain, 0.0f, 1.0f));
  };
  return MakeColor(channel(1.15f), channel(1), channel(0.85f));
}

// Draws a mark again wherever it leaves the picture, so that the edges meet. The place lies within the picture.
void Stamp(Canvas& canvas, const Path& mark, Point place, uint32_t color) {
  constexpr float kLargestMark = 24;
  const auto copies = [](float at, float side) {
    const float before = at - side, again = before + side;
    return std::array{before, again, again + side};
  };
  // No mark may reach further than this from its place, or a copy that still shows would be
  // skipped. At x = 5 in a width of 512 the copies lie at -507, 5 and 517, and the last two are
  // drawn; a mark in a corner is drawn four times.
  const auto isSeen = [&](float at, float side) { return at > -kLargestMark && at < side + kLargestMark; };
  const auto width = static_cast<float>(canvas.Width()), height = static_cast<float>(canvas.Height());
  for (const float x : copies(place.x, width)) {
    for (const float y : copies(place.y, height)) {
      if (isSeen(x, width) && isSeen(y, height)) canvas.Fill(mark.Moved({x, y}), color);
    }
  }
}

Point Anywhere(const Canvas& canvas, Dice& dice) {
  // Braces evaluate from left to right, so x is drawn before y. As arguments of a plain call the
  // order would be the compiler's choice, and the pictures could differ.
  return {dice.Between(0, canvas.Width()), dice.Between(0, canvas.Height())};
}

void StampHoofprints(Canvas& canvas, int count, uint32_t hollow, uint32_t lip) {
  // The count serves as the seed too, so another count moves the prints as well as adding to them.
  Dice dice(count);
  for (int i = 0; i < count; ++i) {
    const Point place = Anywhere(canvas, dice);
    const Path print = Path::Ellipse({}, 6, 3.2f).Scaled(dice.Between(0.5f, 1.1f));
    // The lip goes first and a little to the lower right, so the hollow covers it except for a
    // thin crescent.
    Stamp(canvas, print, place + Point{1.5f, 2}, lip);
    Stamp(canvas, print, place, hollow);
  }
}

Canvas Thicket(uint32_t shade, uint32_t light, const Path& mark, float tilt) {
  Canvas canvas(128, 128, Brightened(shade, 0.8f));
  Dice dice(3);
  for (int i = 0; i < 900; ++i) {
    const Point place = Anywhere(canvas, dice);
    const Path turned = mark.Rotated(dice.Between(-tilt, tilt), {});
    Stamp(canvas, turned, place, MixColors(shade, light, dice.Between(0, 1)));
  }
  return canvas;
}

}  // namespace

// A channel of 150 becomes about 174, and 174 * 0.86 through the picture is 150 again.
uint32_t UnderGrain(uint32_t color) { return Brightened(color, 1 / kMeanGrey); }

Canvas PaintGrass() {
  Canvas canvas(kSize, kSize);
  canvas.Fill([](Point p) {
    return Tone(0.05f * Grain(p, 6, 1) + 0.09f * Grain(p, 20, 2, 2) + 0.13f * Grain(p, 64, 3, 2) +
                0.2f * Grain(p, 200, 4));
  });
  StampHoofprints(canvas, 70, 0x48785A48, 0x30FFFFE0);
  return canvas;
}

Canvas PaintHarrowed() {
  Canvas canvas(kSize, kSize);
  canvas.Fill([](Point p) {
    // With y held at 0 the noise changes only across the picture, which makes lines that run down
    // it, along the track. The first layer sways them by a few pixels.
    const Point furrow = {p.x + 4 * Grain(p, 5, 1), 0};
    return Tone(0.09f * Grain(furrow, 80, 2) + 0.07f * Grain(furrow, 14, 3) + 0.07f * Grain(p, 12, 4, 2) +
                0.07f * Grain(p, 56, 5, 2) + 0.11f * Grain(p, 220, 6));
  });
  StampHoofprints(canvas, 330, 0x58887868, 0x58FFFFFF);
  return canvas;
}

Canvas PaintEarth() {
  Canvas canvas(kSize, kSize);
  canvas.Fill(
      [](Point p) { return Tone(0.06f * Grain(p, 7, 1) + 0.07f * Grain(p, 40, 2) + 0.12f * Grain(p, 180, 3)); });
  return canvas;
}

Canvas PaintLeaves() { return Thicket(0xFF24562A, 0xFF5C9C40, Path::Ellipse({}, 5, 2.6f), 90); }

Canvas PaintBrush() { return Thicket(0xFF4E3826, 0xFFA07C4C, Path::Rectangle(-0.7f, -18, 1.4f, 36), 9); }

Canvas PaintFlowers() {
  // 256 / 4 * 2 = 128 pixels for a bed. The division is in whole numbers, so the number of
  // varieties has to divide the width.
  constexpr int kBedWidth = 256, kBedHeight = kBedWidth / kFlowerVarieties * 2;
  constexpr std::array<std::array<uint32_t, 2>, kFlowerVarieties> kBlossoms = {
      {{kRed, kWhite}, {kYellow, 0xFFF0852D}, {0xFFFF6FA0, 0xFFFFB0CC}, {kWhite, kYellow}}};
  const Canvas leaves = PaintLeaves();
  Canvas canvas(kBedWidth, kBedHeight * kFlowerVarieties);
  // Doubling the coordinates shows the leaves at half their size, and the remainder repeats them
  // every 64 pixels.
  canvas.Fill([&](Point p) { return leaves.At(ToInt(p.x * 2) % leaves.Width(), ToInt(p.y * 2) % leaves.Height()); });
  Dice dice(2);
  for (int variety = 0; variety < kFlowerVarieties; ++variety) {
    for (int flower = 0; flower < 1100; ++flower) {
      // The margin of 0.03 * 128 = 3.84 pixels is more than a blossom's half height of 3.2, so
      // none spills into the bed of another variety.
      const Point place = {dice.Between(0, kBedWidth), (variety + dice.Between(0.03f, 0.97f)) * kBedHeight};
      // One flower in six, starting with the first, takes the second colour.
      canvas.Fill(Path::Ellipse(place, 2.7f, 3.2f), kBlossoms[variety][flower % 6 == 0]);
    }
  }
  return canvas;
}

Canvas PaintSmoke() {
  Canvas canvas(64, 64);
  canvas.Fill([](Point p) {
    // Dividing by 31 instead of 32 brings this to zero just before the edge, so that no square
    // outline shows. The corners lie further out and would go negative without the limit.
    const float inside = std::max(1 - std::hypot(p.x - 32, p.y - 32) / 31, 0.0f);
    return WithAlpha(kWhite, Ramp(inside, 0, 1) * (0.25f + 0.7f * FractalNoise(p * 0.11f, 3)));
  });
  return canvas;
}

Canvas PaintRain() {
  Canvas canvas(64, 64);
  canvas.Fill([](Point p) {
    // The streak is strongest in the middle, at 0.6, and fades out toward the edges. The square
    // narrows it sideways: a quarter of the way across, it is down to half.
    return WithAlpha(0xFFE4ECF4, 0.6f * std::pow(std::sin(p.x * kPi / 64), 2.0f) * std::sin(p.y * kPi / 64));
  });
  return canvas;
}

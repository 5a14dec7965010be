/*
 * Judges the painter by the numbers it leaves behind: filled paths against areas worked out by
 * hand, one tiny picture against its exact pixels, and the noise against itself one period away.
 * The area cases go through CoveredArea, which turns a picture back into a single number.
 */
#include "tools/paint/canvas.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/color.h"
#include "core/numbers.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000;

float CoveredArea(const Path& path) {
  Canvas canvas(40, 40);
  canvas.Fill(path, kRed);
  float area = 0;
  // Alpha is the share of a pixel that is covered, so a half covered pixel adds about 0.5 and the
  // sum is an area in pixels.
  for (uint32_t pixel : canvas.ToPicture().pixels) area += AlphaOf(pixel) / 255.0f;
  return area;
}

TEST(Canvas, ShapesCoverTheirTrueArea) {
  const struct {
    const char* what;
    Path path;
    float area;
  } cases[] = {
      {"between pixels", Path::Rectangle(1.25f, 2.5f, 10.5f, 3), 31.5f},
      {"circle", Path::Circle({20, 20}, 10), 100 * kPi},
      {"over every edge", Path::Rectangle(-50, -50, 500, 500), 1600},
      {"outside", Path::Circle({-20, 90}, 10), 0},
      {"overlap counted once", Path::Rectangle(0, 0, 10, 10).Add(Path::Rectangle(5, 0, 10, 10)), 150},
      {"a hole that winds the other way", Path::Parse("M0 0 H20 V20 H0 Z M5 5 V15 H15 V5 Z"), 300},
      {"a stroke that doubles back", Path::Parse("M10 10 L30 10 L10 10").Stroked(4), 80 + 4 * kPi},
      {"a parabola", Path::Parse("M0 0 Q15 40 30 0 Z"), 400},
  };
  // The tolerance is half a percent of the area, so the shape outside gets none and must leave no
  // alpha at all.
  for (const auto& shape : cases) EXPECT_NEAR(CoveredArea(shape.path), shape.area, shape.area / 200) << shape.what;
  EXPECT_THROW(Path::Parse("M1 1 l2 2"), std::invalid_argument);
}

TEST(Canvas, ThePictureBeginsWithTheBottomRowAndHasNoDarkFringe) {
  Canvas canvas(2, 2);
  canvas.Fill(Path::Rectangle(0, 0, 1.5f, 1), kRed);
  // The rectangle lies in row 0, which comes last. Its second pixel is half covered, hence alpha
  // 0x80, and the empty pixels keep the red with alpha 0.
  EXPECT_EQ(canvas.ToPicture().pixels, (std::vector<uint32_t>{0x00FF0000, 0x00FF0000, kRed, 0x80FF0000}));
}

TEST(Noise, RepeatsWithItsPeriod) {
  EXPECT_EQ(FractalNoise({-0.75f, 1.5f}, 3, 9, 4), FractalNoise({3.25f, 5.5f}, 3, 9, 4));
  EXPECT_NE(FractalNoise({-0.75f, 1.5f}, 3, 9), FractalNoise({3.25f, 5.5f}, 3, 9));
}

}  // namespace

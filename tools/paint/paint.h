#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "tools/paint/path.h"

// What a shape is filled with: one colour, 0xAARRGGBB, or a function that gives the colour at a pixel's centre.
class Paint {
 public:
  Paint(uint32_t color) : colorAt_([color](Point) { return color; }) {}
  template <typename Function>
  requires std::is_invocable_r_v<uint32_t, Function, Point> Paint(Function colorAt) : colorAt_(std::move(colorAt)) {}

  uint32_t At(Point point) const { return colorAt_(point); }

 private:
  std::function<uint32_t(Point)> colorAt_;
};

// In rising order of position, from 0 to 1.
struct ColorStop {
  float position = 0;
  uint32_t color = 0;
};

Paint LinearGradient(Point from, Point to, const std::vector<ColorStop>& stops);
Paint RadialGradient(Point center, float radius, const std::vector<ColorStop>& stops);

// The fraction is held between 0 and 1.
uint32_t MixColors(uint32_t from, uint32_t to, float fraction);
uint32_t WithAlpha(uint32_t color, float alpha);
// Multiplies red, green and blue.
uint32_t Brightened(uint32_t color, float factor);

// The three give 0 to 1, and always the same for the same arguments.
float HashNoise(int x, int y, int seed = 0);
// Smooth, with features about one unit across. With a period it repeats every so many units, for tiling textures.
float SmoothNoise(Point point, int seed = 0, int period = 0);
// The same with finer and fainter octaves over it.
float FractalNoise(Point point, int octaves, int seed = 0, int period = 0);

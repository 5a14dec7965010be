/*
 * Resizes and flips pictures of packed 32-bit pixels. Resample goes to any size by averaging boxes
 * of old pixels, and leaves its source alone. Halve goes down by two with cheap arithmetic on
 * whole words, after copying the border inwards if asked, and like FlipRows it changes the picture
 * it is given.
 */
#include "graphics/pictures/picture.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "core/color.h"

namespace {

struct Interval {
  int begin;
  int end;
};

// Shrinking 8 to 3 gives 0 to 2, 2 to 5 and 5 to 8, so the boxes meet without gaps. Growing 2 to 4
// would leave some boxes empty, so the least length of 1 repeats old pixels instead.
Interval CoveredBy(int64_t index, int oldSize, int newSize) {
  const auto begin = static_cast<int>(index * oldSize / newSize);
  return {begin, std::max(static_cast<int>((index + 1) * oldSize / newSize), begin + 1)};
}

uint32_t MeanOf(const Picture& picture, Interval columns, Interval rows) {
  const uint64_t count = static_cast<uint64_t>(columns.end - columns.begin) * (rows.end - rows.begin);
  // Starting from half the count makes the division round to nearest, not down.
  uint64_t red = count / 2, green = count / 2, blue = count / 2, alpha = count / 2;
  for (int y = rows.begin; y < rows.end; ++y) {
    for (int x = columns.begin; x < columns.end; ++x) {
      const uint32_t pixel = picture.At(x, y);
      red += RedOf(pixel);
      green += GreenOf(pixel);
      blue += BlueOf(pixel);
      alpha += AlphaOf(pixel);
    }
  }
  return MakeColor(red / count, green / count, blue / count, alpha / count);
}

// The mask drops the bit shifted in from the next channel, and no sum can carry: 255 and 255 give
// 126 + 126 = 252.
uint32_t CoarseMean(uint32_t a, uint32_t b) { return (a >> 1 & 0x7E7E7E7E) + (b >> 1 & 0x7E7E7E7E); }

// Both sides must be at least 2, which Halve checks first.
void DuplicateEdgesInward(Picture& picture) {
  for (int x = 0; x < picture.width; ++x) {
    picture.At(x, 1) = picture.At(x, 0);
    picture.At(x, picture.height - 2) = picture.At(x, picture.height - 1);
  }
  for (int y = 0; y < picture.height; ++y) {
    picture.At(1, y) = picture.At(0, y);
    picture.At(picture.width - 2, y) = picture.At(picture.width - 1, y);
  }
}

}  // namespace

// Rounds down: 5 is three bits wide and gives 2.
int HalvingCount(int size) { return size > 0 ? static_cast<int>(std::bit_width(static_cast<unsigned>(size))) - 1 : 0; }

Picture Resample(const Picture& picture, int width, int height) {
  if (picture.width == width && picture.height == height) return picture;
  Picture result(width, height);
  // A box is at least 1 long, so an empty source would be read out of bounds.
  if (picture.pixels.empty()) return result;
  std::vector<Interval> columns(width);
  for (int x = 0; x < width; ++x) columns[x] = CoveredBy(x, picture.width, width);
  for (int y = 0; y < height; ++y) {
    const Interval rows = CoveredBy(y, picture.height, height);
    for (int x = 0; x < width; ++x) result.At(x, y) = MeanOf(picture, columns[x], rows);
  }
  return result;
}

void FlipRows(Picture& picture) {
  for (int y = 0; y < picture.height / 2; ++y) {
    for (int x = 0; x < picture.width; ++x) std::swap(picture.At(x, y), picture.At(x, picture.height - 1 - y));
  }
}

void Halve(Picture& picture, bool keepEdges) {
  if (picture.width < 2 || picture.height < 2) return;
  if (keepEdges) DuplicateEdgesInward(picture);
  Picture half(picture.width / 2, picture.height / 2);
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      half.At(x, y) = CoarseMean(CoarseMean(picture.At(2 * x, 2 * y), picture.At(2 * x + 1, 2 * y)),
                                 CoarseMean(picture.At(2 * x, 2 * y + 1), picture.At(2 * x + 1, 2 * y + 1)));
    }
  }
  picture = std::move(half);
}

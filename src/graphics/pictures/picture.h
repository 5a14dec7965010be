#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Pixels of 0xAARRGGBB, row after row. In a picture for a texture the bottom row comes first.
struct Picture {
  Picture() = default;
  Picture(int columns, int rows, uint32_t color = 0)
      : width(columns), height(rows), pixels(static_cast<size_t>(columns) * rows, color) {}

  uint32_t& At(int x, int row) { return pixels[static_cast<size_t>(row) * width + x]; }
  uint32_t At(int x, int row) const { return pixels[static_cast<size_t>(row) * width + x]; }

  bool operator==(const Picture&) const = default;

  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// How many times a size halves down to 1.
int HalvingCount(int size);

// Each new pixel is the mean of the box of old ones that it covers.
Picture Resample(const Picture& picture, int width, int height);
void FlipRows(Picture& picture);

// The loader's coarser halving, which loses each channel's two lowest bits. Keeping the edges stops what lies further
// in from bleeding into them.
void Halve(Picture& picture, bool keepEdges);

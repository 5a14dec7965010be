/*
 * Value types for positions and sizes in whole units, and the arithmetic that centres a picture in
 * a frame without distorting it.
 */
#pragma once

#include <cstddef>

namespace platform {

struct Point {
  int x = 0;
  int y = 0;

  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;

  constexpr size_t Area() const { return static_cast<size_t>(width) * height; }
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Rect&) const = default;
};

// The largest rectangle of the picture's shape that fits in the middle of the frame.
constexpr Rect FitInside(Size picture, Size frame) {
  // A 640x480 picture in a 1920x1080 frame compares 921600 with 691200, so the height limits it:
  // 1440x1080 at x 240. Comparing products avoids the rounding of a divided ratio.
  Size fitted = frame;
  if (frame.width * picture.height > frame.height * picture.width) {
    fitted.width = frame.height * picture.width / picture.height;
  } else {
    fitted.height = frame.width * picture.height / picture.width;
  }
  return {(frame.width - fitted.width) / 2, (frame.height - fitted.height) / 2, fitted.width, fitted.height};
}

}  // namespace platform

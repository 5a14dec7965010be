#pragma once

#include <cstdint>
#include <vector>

#include "tools/paint/canvas.h"

// Three horses gallop across the green, and the logo appears in their wake.
class TitleFilm {
 public:
  // The size of the texture that it is played into.
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 768;
  static constexpr int kFramesPerSecond = 30;
  static constexpr int kFrameCount = 144;

  TitleFilm();

  // Top row first.
  std::vector<uint32_t> Frame(int number) const;

 private:
  void DrawLogo(Picture& frame, float time) const;

  Picture backdrop_;
  Picture logo_;
  std::vector<std::vector<Picture>> poses_;  // of each horse, through one stride
};

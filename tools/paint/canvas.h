#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "graphics/pictures/picture.h"
#include "platform/glyphs/font.h"
#include "tools/paint/paint.h"
#include "tools/paint/path.h"

// A picture being painted, with smooth edges. Everything goes over what is there, according to its alpha.
class Canvas {
 public:
  Canvas(int width, int height, uint32_t color = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t At(int x, int y) const;

  void Fill(const Paint& paint);
  void Fill(const Path& path, const Paint& paint);
  void Stroke(const Path& path, float width, const Paint& paint) { Fill(path.Stroked(width), paint); }
  // Makes the shape transparent.
  void Erase(const Path& path);
  // Makes transparent whatever is so in another canvas of the same size.
  void Mask(const Canvas& mask);
  // Game text, from the left end of its baseline.
  void Write(platform::Font& font, std::string_view text, Point start, const Paint& paint, float letterSpacing = 0);
  void Draw(const Canvas& other, int x, int y, float opacity = 1);
  void Blur(int radius);

  Canvas Cropped(int x, int y, int width, int height) const;

  // Bottom row first, as textures are. Transparent pixels take their neighbours' colour, so filtering leaves no fringe.
  Picture ToPicture() const;
  // As a TGA file, in a folder that is made if need be. Logs a failure.
  [[nodiscard]] bool Save(std::string_view fileName) const;

 private:
  // The colour is already multiplied by the alpha.
  struct Pixel {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;

    Pixel operator*(float factor) const { return {red * factor, green * factor, blue * factor, alpha * factor}; }
    Pixel operator+(const Pixel& o) const { return {red + o.red, green + o.green, blue + o.blue, alpha + o.alpha}; }
    static Pixel From(uint32_t color);
    uint32_t ToColor() const;
  };

  bool Contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
  size_t IndexOf(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
  void Blend(int x, int y, const Pixel& over);
  void Blend(int x, int y, const Paint& paint, float coverage);
  void Cover(const Path& path, const std::function<void(int x, int y, float coverage)>& visit) const;
  // The mean of the pixels within these distances.
  Pixel MeanAround(int x, int y, int reachX, int reachY) const;

  int width_;
  int height_;
  std::vector<Pixel> pixels_;
};

float TextWidth(platform::Font& font, std::string_view text, float letterSpacing = 0);

#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// In pixels.
struct Glyph {
  int width = 0;
  int height = 0;
  int left = 0;  // from the pen to the first column
  int top = 0;   // from the baseline up to the first row
  float advance = 0;
  std::vector<uint8_t> coverage;  // top row first
};

enum class FontWeight { Normal, Bold };

// One of the system's fonts at one size.
class Font {
 public:
  // The closest match to the family, with an em of `pixelSize`. Null when the system has no font at all.
  static std::unique_ptr<Font> Open(std::string_view family, int pixelSize, FontWeight weight = FontWeight::Normal);
  ~Font();

  // Above and below the baseline; both are positive.
  int Ascent() const;
  int Descent() const;
  // Empty for a character that the font lacks.
  Glyph Rasterize(char gameCharacter);

 private:
  struct Face;

  explicit Font(std::unique_ptr<Face> face);

  std::unique_ptr<Face> face_;
};

}  // namespace platform

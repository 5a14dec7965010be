/*
 * Paints the lettered boards and number plates, and names the files for the adverts and banners.
 * The adverts come from one table that the index runs through, while a banner takes its ground
 * from the setting's accent. Lettering goes through WriteCentred, which opens the font anew for
 * each text and throws if there is none, so a missing font stops the work and leaves no blank
 * sign.
 */
#include <stdexcept>

#include "core/log.h"
#include "core/numbers.h"
#include "tools/scenery/colors.h"
#include "tools/scenery/pictures/pictures.h"
#include "tools/scenery/world/setting.h"

namespace {

constexpr char kSerif[] = "DejaVu Serif";
constexpr char kSans[] = "DejaVu Sans";

struct Advert {
  const char* name;
  const char* slogan;
  const char* family;
  uint32_t ground;
  uint32_t ink;
  // Within a square of 100.
  const char* emblem;
};

// The order matters: an index here is also the number in the file's name, less one.
constexpr std::array<Advert, kAdvertCount> kAdverts = {{
    {"Quillmere", "FINE TEAS", kSerif, kRacingGreen, kCream,
     "M15 85 Q5 20 88 14 Q92 85 28 80 Q45 50 66 34 Q35 48 15 85 Z"},
    {"ZEPHANDO", "AIRWAYS", kSans, kBlue, kWhite, "M6 52 L94 14 L66 86 L48 64 L78 28 L38 58 Z"},
    {"Oatwhistle", "HORSE FEEDS", kSerif, kYellow, 0xFF5A2E14,
     "M22 14 H40 Q22 70 50 72 Q78 70 60 14 H78 Q104 88 50 90 Q-4 88 22 14 Z"},
    {"VOLTERINE", "MOTOR OIL", kSans, kRed, kWhite, "M60 6 L20 56 H45 L36 94 L80 40 H54 Z"},
}};

struct Lettering {
  const char* family;
  int size;
  uint32_t color;
  float spacing = 0;
};

// From the middle of the baseline.
void WriteCentred(Canvas& canvas, std::string_view text, Point middle, const Lettering& lettering) {
  const auto font = platform::Font::Open(lettering.family, lettering.size, platform::FontWeight::Bold);
  if (!font) throw std::runtime_error("there is no font for the signs");
  // The width has to be measured with the same spacing that is used for writing, or spaced text
  // would sit off centre.
  const float width = TextWidth(*font, text, lettering.spacing);
  canvas.Write(*font, text, {middle.x - width / 2, middle.y}, lettering.color, lettering.spacing);
}

}  // namespace

// Names count from 1, so index 0 gives pub01.tga.
std::string AdvertPicture(int index) { return FormatText("Textures/hippo/pub%02d.tga", index + 1); }

Canvas PaintAdvert(int index) {
  // An index outside the table makes `at` throw std::out_of_range.
  const Advert& advert = kAdverts.at(index);
  Canvas canvas(512, 128, advert.ground);
  // The board's white frame: half of the stroke lies off the picture.
  canvas.Stroke(Path::Rectangle(0, 0, 512, 128, 0), 12, kWhite);
  // The emblem's square of 100 with 14 above and below fills the height of 128.
  canvas.Fill(Path::Parse(advert.emblem).Moved({14, 14}), advert.ink);
  // 310 is the middle of what is left beside the emblem: from 14 + 100 = 114 to the frame's inner
  // edge at 512 - 6 = 506.
  WriteCentred(canvas, advert.name, {310, 72}, {advert.family, 56, advert.ink});
  WriteCentred(canvas, advert.slogan, {310, 107}, {kSans, 22, advert.ink, 6});
  return canvas;
}

std::string BannerPicture(CourseSetting setting) { return FormatText("Textures/hippo/banner%d.tga", CodeOf(setting)); }

Canvas PaintBanner(CourseSetting setting) {
  Canvas canvas(512, 128, SettingOf(setting).accent);
  canvas.Stroke(Path::Rectangle(8, 8, 496, 112, 6), 3, kYellow);
  for (const float x : {42.0f, 470.0f}) canvas.Fill(Path::Star({x, 65}, 20, 8), kYellow);
  WriteCentred(canvas, "BREVANOR", {256, 72}, {kSerif, 56, kWhite});
  WriteCentred(canvas, "RACING CLUB", {256, 105}, {kSans, 21, kYellow, 7});
  return canvas;
}

Canvas PaintPlates() {
  Canvas canvas(512, 512, kWhite);
  // The factor of 1.0f keeps the fraction, 102.4; whole numbers would give 102 and let the plates
  // drift from their grid.
  const float cell = 1.0f * canvas.Width() / kPlatesAcross;
  for (int plate = 0; plate < kStallCount + kDistancePostCount; ++plate) {
    const int row = plate / kPlatesAcross;
    // Canvas y runs down but the rows count up. Plate 0 has its middle at (51.2, 460.8), and plate
    // 20, the first distance, starts the top row at y = 51.2. The 25 plates just fill the grid of
    // 5 by 5, so a larger count would run off the picture.
    const Point middle = {(plate % kPlatesAcross + 0.5f) * cell, canvas.Height() - (row + 0.5f) * cell};
    if (plate < kStallCount) {
      WriteCentred(canvas, std::to_string(plate + 1), middle + Point{0, 24}, {kSans, 66, kCharcoal, -3});
    } else {
      // 92 and a stroke of 7 make 99, which stays within the cell of 102.4.
      canvas.Stroke(Path::Rectangle(-46, -46, 92, 92, 8).Moved(middle), 7, kRed);
      // Plate 20 reads 100 and plate 24 reads 500.
      WriteCentred(canvas, std::to_string((plate - kStallCount + 1) * 100), middle + Point{0, 15},
                   {kSans, 40, kCharcoal, -2});
    }
  }
  return canvas;
}

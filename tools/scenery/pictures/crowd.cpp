/*
 * Paints a sheet of standing people, one to a cell, from which cards can show a few at a time. One
 * run of dice with a fixed seed goes through the cells row by row, so repeated calls give the same
 * sheet, and one more draw for a person changes those who come after. A figure is laid down in
 * flat layers from the legs to the hat, later shapes covering earlier ones.
 */
#include "tools/scenery/colors.h"
#include "tools/scenery/dice.h"
#include "tools/scenery/pictures/pictures.h"

namespace {

constexpr std::array<uint32_t, 5> kSkins = {0xFFF3CBA8, 0xFFE9B78E, 0xFFF6D6BC, 0xFFC58C60, 0xFF86583A};
constexpr std::array<uint32_t, 5> kHairs = {0xFF3A2A20, 0xFF6B4527, 0xFFD8B566, 0xFF24201E, 0xFFC8C8C8};
constexpr std::array<uint32_t, 6> kSuits = {kWhite, kCream, kNavy, kSlate, 0xFFB79A6E, 0xFFA9CBE8};

// Some 20 pixels wide and 60 high, standing on `feet`.
void PaintPerson(Canvas& canvas, Point feet, Dice& dice) {
  const float stature = dice.Between(0.86f, 1);
  // Scaling comes before moving, so a shorter person shrinks toward the feet and still stands on
  // the line.
  const auto fill = [&](const Path& path, uint32_t color) { canvas.Fill(path.Scaled(1, stature).Moved(feet), color); };
  const uint32_t skin = dice.Pick(kSkins);
  const uint32_t clothes = dice.Chance(0.55f) ? dice.Pick(kFestiveColors) : dice.Pick(kSuits);
  const bool wearsDress = dice.Chance(0.4f);

  fill(Path::Rectangle(-5, -26, 4.4f, 26).Add(Path::Rectangle(0.6f, -26, 4.4f, 26)),
       wearsDress ? skin : dice.Pick(kSuits));
  for (const float side : {-1.0f, 1.0f}) {
    const Point hand = {side * 8.2f, dice.Chance(0.25f) ? -58.0f : -26.0f};
    fill(Path::Line({{side * 6.4f, -42}, hand}).Stroked(3.6f), Brightened(clothes, 0.85f));
    fill(Path::Circle(hand, 2), skin);
  }
  fill(Path::Rectangle(-6.4f, -46, 12.8f, 23, 3.5f), clothes);
  if (wearsDress) fill(Path::Polygon({{-5, -32}, {5, -32}, {8, -13}, {-8, -13}}), clothes);
  // The hair's top is at 57.5 and the face's at 55.1, so a rim of 2.4 stays in sight above the
  // face.
  fill(Path::Circle({0, -52.5f}, 5), dice.Pick(kHairs));
  fill(Path::Ellipse({0, -50.5f}, 4.2f, 4.6f), skin);
  if (dice.Chance(0.4f)) {
    fill(Path::Ellipse({0, -55}, wearsDress ? 9 : 6.5f, 1.7f).Add(Path::Rectangle(-4, -60, 8, 5, 2)),
         wearsDress ? dice.Pick(kFestiveColors) : kCream);
  }
}

}  // namespace

Canvas PaintCrowd() {
  Canvas canvas(512, 256);
  Dice dice(1);
  for (int row = 1; row <= kCrowdRows; ++row) {
    for (int column = 0; column < kCrowdColumns; ++column) {
      // Rows count from 1 because the feet stand at the bottom of a cell: row 4 gives 4 * 256 / 4
      // - 1 = 255.
      PaintPerson(canvas,
                  {(column + 0.5f) * canvas.Width() / kCrowdColumns, 1.0f * row * canvas.Height() / kCrowdRows - 1},
                  dice);
    }
  }
  return canvas;
}

/*
 * Paints the estate's landscape and building pictures, packs them into square sheets, and saves
 * each sheet as a texture while entering its areas in one kit. The scene file is written last, and
 * only if every sheet was saved, since it refers to them by path. The first failure ends the run
 * with exit code 1.
 */
#include <cmath>
#include <string>

#include "core/log.h"
#include "tools/estate/buildings.h"
#include "tools/estate/diorama.h"
#include "tools/mesh/kit_sheet.h"
#include "tools/mesh/scene_writer.h"

namespace {

constexpr int kSheetSize = 512;

// Meadows with a wood along the top, and a lane under each row of plots.
Canvas PaintGrounds() {
  constexpr int kWidth = 2 * kSheetSize;
  Canvas grounds(kWidth, kSheetSize);
  grounds.Fill([](Point pixel) {
    // Dividing x by more than y makes the patches about twice as wide as deep, as on ground seen
    // at a slant.
    const uint32_t grass = MixColors(0xFF4C8438, 0xFF80AE50, FractalNoise({pixel.x / 150, pixel.y / 70}, 4));
    return Brightened(grass, 0.97f + 0.06f * SmoothNoise(pixel * 0.5f));
  });
  for (const float y : {152.0f, 274.0f, 396.0f, 496.0f}) {
    Path lane;
    lane.MoveTo({-10, y});
    // Runs from 10 pixels before the left edge to 16 past the right one, so that the ends of the
    // strokes stay out of sight.
    for (int column = 0; column < kWidth + 20; column += 16) {
      const auto x = static_cast<float>(column);
      lane.LineTo({x, y + 3 * std::sin(x / 70 + y)});
    }
    grounds.Stroke(lane, 15, 0x50304818);
    grounds.Stroke(lane, 11, 0xFFC4B286);
  }
  for (int i = 0; i < 130; ++i) {
    // The foot moves down with i, from 8 to about 36, so nearer trees cover farther ones.
    PaintTree(grounds, {kWidth * HashNoise(i, 0), 8 + i * 0.22f}, 11 + 6 * HashNoise(i, 1));
  }
  return grounds;
}

bool AddSheet(SceneBuilder& kit, const std::string& name, const Canvas& sheet, std::vector<SheetArea> areas) {
  const std::string picture = "Textures/estate/" + name + ".tga";
  AddKitSheet(kit, {name, picture, kSheetSize, kSheetSize, std::move(areas)});
  return sheet.Save(picture);
}

bool AddGrounds(SceneBuilder& kit) {
  const Canvas grounds = PaintGrounds();
  for (const int half : {0, 1}) {
    // The halves overlap, so that filtering finds the right neighbours at the seam.
    const Canvas sheet = grounds.Cropped(half * (kSheetSize - 2), 0, kSheetSize, kSheetSize);
    // The first half shows columns 1 to 510 of the grounds and the second 511 to 1020, so they
    // meet without a gap or a repeat.
    if (!AddSheet(kit, "grounds" + std::to_string(half), sheet, {{1, 1, kSheetSize - 2, kSheetSize - 2}})) return false;
  }
  return true;
}

bool AddBuildings(SceneBuilder& kit) {
  constexpr size_t kColumns = 3;
  constexpr size_t kPerSheet = 12;
  const std::vector<Canvas> pictures = PaintBuildings();
  for (size_t first = 0; first < pictures.size(); first += kPerSheet) {
    Canvas sheet(kSheetSize, kSheetSize);
    std::vector<SheetArea> areas;
    for (size_t i = 0; i < kPerSheet && first + i < pictures.size(); ++i) {
      const int x = 1 + i % kColumns * (Diorama::kWidth + 2);
      // Columns start at 1, 171 and 341, rows at 1, 129, 257 and 385. The last row ends at 511 of
      // 512, so a taller Diorama would not fit four rows.
      const int y = 1 + i / kColumns * (Diorama::kHeight + 2);
      sheet.Draw(pictures[first + i], x, y);
      areas.push_back({x, y, Diorama::kWidth, Diorama::kHeight});
    }
    if (!AddSheet(kit, "buildings" + std::to_string(first / kPerSheet), sheet, std::move(areas))) return false;
  }
  return true;
}

}  // namespace

// Writes the kit from which the scripts put together the view of the estate, below the working directory.
int main() {
  SetLogLevel(kLogEverything);
  SceneBuilder kit;
  return AddGrounds(kit) && AddBuildings(kit) && WriteScene(kit.Scene(), "msh/estate.msh") ? 0 : 1;
}

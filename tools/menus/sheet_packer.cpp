/*
 * Places pictures from left to right in rows and notes an area for each in the order of adding;
 * Write then draws them all onto one sheet.
 */
#include "tools/menus/sheet_packer.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kRowWidth = 1024;
constexpr int kGap = 2;

}  // namespace

void SheetPacker::Add(Canvas picture, int inset) {
  // A picture wider than a whole row still goes in if it is the first. With 256 pixels each, three
  // fit: the fourth would end at 1032.
  if (nextX_ + picture.Width() > kRowWidth && !pictures_.empty()) {
    nextX_ = kGap;
    rowY_ = height_;
  }
  const int x = nextX_, y = rowY_ + kGap;
  areas_.push_back({x + inset, y + inset, picture.Width() - 2 * inset, picture.Height() - 2 * inset});
  nextX_ += picture.Width() + kGap;
  width_ = std::max(width_, nextX_);
  height_ = std::max(height_, y + picture.Height() + kGap);
  pictures_.push_back({std::move(picture), x, y});
}

bool SheetPacker::Write(SceneBuilder& kit, const std::string& folder, const std::string& name) const {
  Canvas sheet(width_, height_);
  for (const Placed& placed : pictures_) sheet.Draw(placed.picture, placed.x, placed.y);
  const std::string file = folder + "/" + name + ".tga";
  std::vector<SheetArea> areas = areas_;
  // Shifts the noted areas, so the first picture is number 1.
  areas.insert(areas.begin(), {0, 0, 1, 1});
  AddKitSheet(kit, {name, file, width_, height_, areas});
  return sheet.Save(file);
}

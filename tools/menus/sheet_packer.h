#pragma once

#include <string>
#include <vector>

#include "tools/mesh/kit_sheet.h"
#include "tools/paint/canvas.h"

// Lays pictures out in rows, as the areas of one sheet. Area 0 is a single blank pixel, by which the scripts tell the
// sheet's size; the pictures follow from 1.
class SheetPacker {
 public:
  // The area leaves out so many pixels all round, which keeps its edges from fading when it is stretched.
  void Add(Canvas picture, int inset = 0);
  // Writes FOLDER/NAME.tga, and adds the sheet to the kit.
  [[nodiscard]] bool Write(SceneBuilder& kit, const std::string& folder, const std::string& name) const;

 private:
  struct Placed {
    Canvas picture;
    int x = 0;
    int y = 0;
  };

  std::vector<Placed> pictures_;
  std::vector<SheetArea> areas_;
  int nextX_ = 2;
  int rowY_ = 0;
  int width_ = 2;
  int height_ = 2;
};

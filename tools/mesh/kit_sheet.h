#pragma once

#include <string>
#include <vector>

#include "tools/mesh/scene_builder.h"

// In pixels from the top left of the picture as it is looked at.
struct SheetArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A font, or a sheet of pictures, for the menus. The picture's file must hold its bottom row first.
struct KitSheet {
  std::string name;
  std::string picture;
  int width = 0;
  int height = 0;
  std::vector<SheetArea> areas;  // at most 256
  MshMaterialType type = MshMaterialType::AlphaBlend;
};

// Adds the material, and the flat mesh from which a material kit reads its areas.
void AddKitSheet(SceneBuilder& builder, const KitSheet& sheet);

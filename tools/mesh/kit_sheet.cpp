/*
 * Turns each area into two vertices, its top left and bottom right corners, in a mesh that has no
 * faces.
 */
#include "tools/mesh/kit_sheet.h"

void AddKitSheet(SceneBuilder& builder, const KitSheet& sheet) {
  MshMeshPart corners = {builder.AddMaterial(
      {.name = sheet.name, .picture = sheet.picture, .type = sheet.type, .lit = false, .repeats = false})};
  const auto addCorner = [&](int x, int y) {
    // x 64 in a sheet 256 wide gives u 0.25.
    corners.AddVertex({.u = static_cast<float>(x) / static_cast<float>(sheet.width),
                       .v = static_cast<float>(y) / static_cast<float>(sheet.height)});
  };
  for (const SheetArea& area : sheet.areas) {
    addCorner(area.x, area.y);
    addCorner(area.x + area.width, area.y + area.height);
  }
  builder.Scene().meshes.push_back({.name = sheet.name, .parts = {corners}});
}

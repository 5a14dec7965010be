#include "tools/scenery/blocks/block_file.h"

#include <algorithm>
#include <stdexcept>

#include "tools/mesh/scene_writer.h"
#include "tools/paint/canvas.h"
#include "tools/scenery/colors.h"
#include "tools/scenery/solids.h"

namespace {

constexpr size_t kSwatches = 16;
// Wide enough to stay apart when the picture is halved three times.
constexpr int kSwatchSize = 16;

}  // namespace

BlockFile::BlockFile(std::string path) : path_(std::move(path)) {}

std::string BlockFile::PaletteName() const {
  return "Textures/hippo/palettes" + path_.substr(path_.rfind('/')) + ".tga";
}

Piece BlockFile::Painted(Shape shape) {
  for (MshVertex& vertex : shape.vertices) {
    const size_t swatch = std::ranges::find(colors_, vertex.color) - colors_.begin();
    if (swatch == kSwatches) throw std::length_error(path_ + " has too many colours");
    if (swatch == colors_.size()) colors_.push_back(vertex.color);
    vertex.u = (swatch + 0.5f) / kSwatches;
    vertex.v = 0.5f;
  }
  return Pictured(PaletteName(), std::move(shape));
}

Piece BlockFile::Pictured(const std::string& picture, Shape shape) {
  int material = builder_.Scene().FindMaterial(picture);
  if (material < 0) material = builder_.AddMaterial({.name = picture, .picture = picture});
  // Leaning toward the sky, a face that is turned from the sun still gets some of it, and white stays white.
  for (MshVertex& vertex : shape.vertices) vertex.normal = (vertex.normal + kUp * 0.95f).Normalized();
  return {material, shape.Paint(kWhite)};
}

bool BlockFile::Save() {
  Canvas palette(kSwatches * kSwatchSize, kSwatchSize);
  palette.Fill(
      [&](Point p) { return colors_.at(std::min(static_cast<size_t>(p.x) / kSwatchSize, colors_.size() - 1)); });
  return palette.Save(PaletteName()) && WriteScene(builder_.Scene(), path_ + ".msh");
}

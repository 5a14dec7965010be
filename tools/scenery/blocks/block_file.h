#pragma once

#include "tools/mesh/scene_builder.h"

// A mesh file that the game lights, and in which vertex colours therefore do not show: they go into a small picture of
// its own instead.
class BlockFile {
 public:
  // Without its ending.
  explicit BlockFile(std::string path);

  Piece Painted(Shape shape);
  Piece Pictured(const std::string& picture, Shape shape);
  SceneBuilder& Builder() { return builder_; }

  [[nodiscard]] bool Save();

 private:
  std::string PaletteName() const;

  std::string path_;
  SceneBuilder builder_;
  std::vector<uint32_t> colors_;
};

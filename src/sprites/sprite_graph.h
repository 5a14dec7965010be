#pragma once

#include "sprites/sprite_2d_base.h"

// A thick line through a series of points, with its range spread over the container.
class SpriteGraph final : public Sprite2DBase {
 public:
  SpriteGraph(MenuEngine& engine, int slot) : Sprite2DBase(engine, slot, ScreenVertex::kFormat) {}

  void AddData(float x, float y);
  void ClearData();
  void SetRange(float minX, float minY, float maxX, float maxY);
  void SetWidth(float width);

 private:
  struct Sample {
    float x = 0;
    float y = 0;
  };

  void Build(const std::optional<SpriteLayout>& layout) override;
  std::vector<ScreenPoint> Plot(const SpriteLayout& layout) const;

  std::vector<Sample> series_;
  Sample min_;
  Sample max_ = {1, 1};
  float width_ = 4;
  std::vector<ScreenVertex> vertices_;
  std::vector<uint16_t> indices_;
};

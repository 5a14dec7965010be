#pragma once

#include "gui/component.h"

class Sprite;

// A component that shows one sprite, and holds the values that it is laid out by.
class Gui_CContainer final : public Gui_CComponent, private SpriteContainer {
 public:
  using Gui_CComponent::Gui_CComponent;
  ~Gui_CContainer() override { DeleteSprite(); }

  bool IsContainer() const override { return true; }

  // The container owns its sprite, and deletes the one it had.
  void AttachSprite(Sprite& sprite);
  Sprite* GetSprite() const { return sprite_; }

  void SetColor(uint32_t color) override { Change(style_.color, color); }
  void SetScale(float scale);
  void SetXHotspot(float x) { Change(style_.hotspot.x, x); }
  void SetYHotspot(float y) { Change(style_.hotspot.y, y); }
  void SetHAlign(Alignment alignment) { Change(style_.horizontal, alignment); }
  void SetVAlign(Alignment alignment) { Change(style_.vertical, alignment); }
  // Between letters and between lines. It counts from the sprite's next rebuild.
  void SetOffset(ScreenPoint offset) { style_.spacing = offset; }

  uint32_t GetColor() const { return style_.color; }
  float GetScale() const { return style_.scale; }
  ScreenPoint GetHotspot() const { return style_.hotspot; }
  Alignment GetHAlign() const { return style_.horizontal; }
  Alignment GetVAlign() const { return style_.vertical; }

 private:
  SpriteLayout GetSpriteLayout() const override;
  void OnSpriteLost() override;

  void MoveBy(ScreenPoint step) override;
  void OnResized() override { Relayout(); }
  void Relayout() override;
  void SetTint(uint32_t modulateColor, uint32_t parentColor) override;

  template <typename T>
  void Change(T& field, T value) {
    field = value;
    Relayout();
  }
  void DeleteSprite();

  Sprite* sprite_ = nullptr;
  SpriteLayout style_;  // without what the component itself knows: place, size, tint and clipping
};

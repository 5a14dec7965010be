/*
 * Links a container to the sprite it shows. Changes here only invalidate the sprite, and
 * GetSpriteLayout puts the current values together when asked. The container's own style stays
 * apart from the place, size and tint that the component supplies.
 */
#include "gui/container.h"

#include "core/color.h"
#include "gui/gui_system.h"
#include "sprites/menu_engine.h"
#include "sprites/sprite.h"

void Gui_CContainer::AttachSprite(Sprite& sprite) {
  // Attaching the same sprite again must do nothing, or it would be deleted just before use.
  if (&sprite == sprite_) return;
  DeleteSprite();
  sprite.SetContainer(*this);
  sprite_ = &sprite;
  SetDrawList(sprite.GetDrawList());
}

void Gui_CContainer::DeleteSprite() {
  // The pointer is not cleared here; OnSpriteLost does that, along with the draw list.
  if (sprite_) system_.Engine()->DeleteSprite(*sprite_);
}

void Gui_CContainer::OnSpriteLost() {
  sprite_ = nullptr;
  SetDrawList(nullptr);
}

SpriteLayout Gui_CContainer::GetSpriteLayout() const {
  SpriteLayout layout = style_;
  layout.position = AbsolutePosition();
  layout.size = Size();
  layout.color = ColorModulate(style_.color, GetEffectiveColor());
  if (IsClipped()) layout.clip = GetClipRect();
  return layout;
}

void Gui_CContainer::SetScale(float scale) {
  if (scale != style_.scale) Change(style_.scale, scale);
}

void Gui_CContainer::MoveBy(ScreenPoint step) {
  Gui_CComponent::MoveBy(step);
  Relayout();
}

void Gui_CContainer::Relayout() {
  if (sprite_) sprite_->Invalidate();
}

void Gui_CContainer::SetTint(uint32_t modulateColor, uint32_t parentColor) {
  const uint32_t before = GetEffectiveColor();
  Gui_CComponent::SetTint(modulateColor, parentColor);
  // Different pairs of tints can give the same product, and then the layout stands.
  if (GetEffectiveColor() != before) Relayout();
}

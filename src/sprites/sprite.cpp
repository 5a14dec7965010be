/*
 * Gathers any number of changes into one queued rebuild, which reads the container's layout only
 * when it runs, and tells a container when it loses its sprite.
 */
#include "sprites/sprite.h"

#include "sprites/menu_engine.h"

Sprite::~Sprite() {
  if (container_) container_->OnSpriteLost();
}

void Sprite::Invalidate() {
  if (queued_) return;
  queued_ = true;
  engine_.QueueRebuild(slot_);
}

void Sprite::Rebuild() {
  // Cleared before Build, so that a change made during it can queue the sprite again.
  queued_ = false;
  Build(container_ ? std::optional(container_->GetSpriteLayout()) : std::nullopt);
}

void Sprite::SetContainer(SpriteContainer& container) {
  if (container_) container_->OnSpriteLost();
  container_ = &container;
  Invalidate();
}

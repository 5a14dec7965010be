#pragma once

#include "graphics/viewport.h"
#include "sprites/sprite.h"

// A display list that scripts can hold. Viewports stop drawing it when it is gone.
class SceneDisplayList final : public HandleTarget {
 public:
  DisplayList list;
};

// A rectangle of the screen in which another display list is drawn.
class SpriteViewport final : public Sprite, private DisplayCallback {
 public:
  SpriteViewport(MenuEngine& engine, int slot);

  void SetSceneDL(SceneDisplayList* scene);
  SceneDisplayList* GetSceneDL() const { return scene_.Get(); }
  const Viewport& GetViewport() const { return viewport_; }

 private:
  void Build(const std::optional<SpriteLayout>& layout) override;
  void Call() override;

  Viewport viewport_ = {.width = 1, .height = 1};
  WeakRef<SceneDisplayList> scene_;
  DisplayNode runScene_;
};

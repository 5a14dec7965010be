/*
 * Draws a scene's display list inside a rectangle of the screen. The constructor fixes the order
 * of commands once and hands over the addresses of viewport_ and runScene_, so later changes to
 * either need no new list.
 */
#include "sprites/sprite_viewport.h"

#include "sprites/menu_engine.h"

namespace {

constexpr float kFittedAspect = 0.75f;

}  // namespace

// The frame list brings back the menus' viewport, and their camera if the scene set its own.
SpriteViewport::SpriteViewport(MenuEngine& engine, int slot) : Sprite(engine, slot) {
  drawList_ = {{DisplayCommand::SetViewport, &viewport_},
               {DisplayCommand::ClearDepth},
               DisplayCallback::Node(),
               {DisplayCommand::RunList, &runScene_},
               engine.GetFrameList().Run()};
}

void SpriteViewport::SetSceneDL(SceneDisplayList* scene) {
  scene_ = scene;
  Invalidate();
}

// Looking the scene up at each call turns a deleted one into an empty node.
void SpriteViewport::Call() { runScene_ = scene_ ? scene_.Get()->list.Run() : DisplayNode(); }

void SpriteViewport::Build(const std::optional<SpriteLayout>& layout) {
  if (!layout) return;
  ScreenPoint size = layout->size;
  // A layout of 400 by 200 becomes 200 by 150.
  if (layout->KeepsAspect()) {
    size.x = std::min(size.x, size.y);
    size.y = kFittedAspect * size.x;
  }
  const ScreenPoint corner = layout->Anchor();
  viewport_ = {NearestPixel(corner.x), NearestPixel(corner.y), NearestPixel(size.x), NearestPixel(size.y)};
}

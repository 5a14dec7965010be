#pragma once

#include <optional>

#include "core/handle.h"
#include "graphics/display_list.h"
#include "sprites/sprite_layout.h"

class Kit;
class MenuEngine;

// Something that a container shows. It keeps its display list ready, and builds its geometry anew only in the update
// that follows a change.
class Sprite : public HandleTarget {
 public:
  Sprite(MenuEngine& engine, int slot) : engine_(engine), slot_(slot) {}
  ~Sprite() override;

  // About x, y and z, in radians. Only some kinds can turn.
  virtual void Rotate(float /*a*/, float /*b*/, float /*c*/) {}
  virtual void CreateDeviceObjects() {}
  virtual void ReleaseDeviceObjects() {}
  // The kit is about to go: a sprite that shows something of it draws nothing from now on.
  virtual void ForgetKit(const Kit& /*kit*/) {}

  void Invalidate();
  void Rebuild();
  bool IsQueued() const { return queued_; }

  // Takes the sprite from the container that had it.
  void SetContainer(SpriteContainer& container);
  DisplayNode* GetDrawList() const { return drawList_.First(); }
  int Slot() const { return slot_; }

 protected:
  MenuEngine& engine_;
  DisplayList drawList_;

 private:
  // There is no layout without a container.
  virtual void Build(const std::optional<SpriteLayout>& layout) = 0;

  int slot_;
  SpriteContainer* container_ = nullptr;
  bool queued_ = false;
};

/*
 * Ties script natives to one MenuEngine: the bindings are split into four groups, and the engine
 * is held by reference, not owned.
 */
#pragma once

#include "script/native_binder.h"

class MenuEngine;

// Binds the natives of content/scripts/natives/graphics.znd.
class GraphicsNatives {
 public:
  GraphicsNatives(VM_CParser& scripts, MenuEngine& engine);

 private:
  void BindEngine(const NativeBinder& natives);
  void BindKits(const NativeBinder& natives);
  void BindTextures(const NativeBinder& natives);
  void BindSpriteCreation(const NativeBinder& natives);

  MenuEngine& engine_;
};

/*
 * Constructing the class registers its functions with the script parser; some capture the object
 * itself, so it must outlive their last call.
 */
#pragma once

#include "script/native_binder.h"

class Gui_CSystem;

// Binds the natives of content/scripts/natives/gui.znd.
class GuiNatives {
 public:
  GuiNatives(VM_CParser& scripts, Gui_CSystem& gui);

 private:
  void BindLifecycle(const NativeBinder& natives);
  void BindInterfaces(const NativeBinder& natives);
  void BindInput(const NativeBinder& natives);
  const VM_CInterface* FindInterface(int index) const;

  Gui_CSystem& gui_;
};

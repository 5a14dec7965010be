#pragma once

#include "gui/gui_event.h"
#include "gui/gui_system.h"
#include "platform/message_queue.h"
#include "platform/window/geometry.h"

// The GUI of the main window: turns the window's messages into events for the root.
class Gui_CSystemWin32 final : public Gui_CSystem {
 public:
  // Handlers of "Destroy" run while the system is still whole.
  ~Gui_CSystemWin32() override { DestroyRoots(); }

  // True when the window procedure has nothing more to do for the message.
  bool TranslateWindowMessage(const platform::Message& message);

  bool GetKeyState(int virtualKey) const override;
  // In GUI pixels. The move this causes sends no "MouseMove".
  void SetCursorPos(int x, int y) override;

 private:
  void Init(MenuEngine* engine, platform::Window* window) override;

  void ScaleToClient(platform::Size client);
  void ShowDeviceCursor();
  void OnMouseMove();
  void SendButton(GuiEvent event, MouseButton button);
  void Navigate(uint32_t virtualKey);

  platform::Window* window_ = nullptr;
  ScreenPoint scale_ = {1, 1};  // GUI pixels to a pixel of the client area
  platform::Point cursor_;
  bool reportsNextMove_ = true;
};

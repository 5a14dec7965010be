/*
 * Turns window messages into events for the root and keeps the cursor position in GUI pixels. Init
 * takes the viewport from the engine, or from the client area when there is none, and scale_
 * relates the two; OnMouseMove uses it to fill cursor_, which the button and wheel events carry.
 * Arrow keys also move the focus between neighbours. With a root in place, only SetCursor is
 * reported as finished; other messages are left to the window procedure too.
 */
#include "gui/gui_system_win32.h"

#include "core/numbers.h"
#include "gui/object.h"
#include "platform/window/window.h"
#include "sprites/menu_engine.h"

using platform::HighWord;
using platform::LowWord;

namespace {

std::optional<Direction> ArrowDirection(uint32_t virtualKey) {
  using platform::VirtualKey;
  switch (virtualKey) {
    case CodeOf(VirtualKey::Up): return Direction::Up;
    case CodeOf(VirtualKey::Down): return Direction::Down;
    case CodeOf(VirtualKey::Left): return Direction::Left;
    case CodeOf(VirtualKey::Right): return Direction::Right;
    default: return std::nullopt;
  }
}

}  // namespace

void Gui_CSystemWin32::Init(MenuEngine* engine, platform::Window* window) {
  Gui_CSystem::Init(engine, window);
  window_ = window;
  if (!window) return;
  const platform::Size client = window->ClientSize();
  if (!engine) SetViewportSize(client.width, client.height);
  ScaleToClient(client);
}

// A minimised window keeps the scale it had.
void Gui_CSystemWin32::ScaleToClient(platform::Size client) {
  if (!Engine() || client.width <= 0 || client.height <= 0) return;
  // A viewport 640 pixels wide in a client area of 1280 gives 0.5, so a client x of 200 is 100 in
  // the GUI.
  scale_ = {ViewportRect().Width() / static_cast<float>(client.width),
            ViewportRect().Height() / static_cast<float>(client.height)};
}

bool Gui_CSystemWin32::GetKeyState(int virtualKey) const { return window_ && window_->IsKeyDown(virtualKey); }

void Gui_CSystemWin32::SetCursorPos(int x, int y) {
  if (!window_) return;
  window_->SetCursorPosition({ToInt(static_cast<float>(x) / scale_.x), ToInt(static_cast<float>(y) / scale_.y)});
  // OnMouseMove sets it back to true, so one move goes unreported, though it still updates
  // cursor_.
  reportsNextMove_ = false;
}

bool Gui_CSystemWin32::TranslateWindowMessage(const platform::Message& message) {
  // Navigate relies on this test, as it uses the root without one of its own.
  if (!GetRoot()) return false;
  const auto key = static_cast<int32_t>(message.wParam);
  // This is the repeat count for key and character messages; in a Size message the same bits are
  // the width.
  const int32_t repeats = LowWord(message.lParam);

  using enum platform::WindowMessage;
  switch (static_cast<platform::WindowMessage>(message.id)) {
    case Size: ScaleToClient({LowWord(message.lParam), HighWord(message.lParam)}); break;
    case SetCursor: ShowDeviceCursor(); return true;
    case MouseMove: OnMouseMove(); break;
    case LeftButtonDown: SendButton(GuiEvent::MouseDown, MouseButton::Left); break;
    case LeftButtonUp: SendButton(GuiEvent::MouseUp, MouseButton::Left); break;
    case LeftDoubleClick:
      // Windows sends the double click in place of the second press, so the press is added to pair
      // with the release that follows.
      SendButton(GuiEvent::MouseDown, MouseButton::Left);
      SendButton(GuiEvent::MouseDblClick, MouseButton::Left);
      break;
    case RightButtonDown: SendButton(GuiEvent::MouseDown, MouseButton::Right); break;
    case RightButtonUp: SendButton(GuiEvent::MouseUp, MouseButton::Right); break;
    case RightDoubleClick: SendButton(GuiEvent::MouseDblClick, MouseButton::Right); break;
    case MiddleButtonDown: SendButton(GuiEvent::MouseDown, MouseButton::Middle); break;
    case MiddleButtonUp: SendButton(GuiEvent::MouseUp, MouseButton::Middle); break;
    case MiddleDoubleClick: SendButton(GuiEvent::MouseDblClick, MouseButton::Middle); break;
    case MouseWheel:
      // The upper half of wParam is signed: 0xFF88 is -120. The position comes from cursor_,
      // because a wheel message gives screen coordinates.
      SendToRoot(
          MakeGuiEvent(GuiEvent::MouseRoll, cursor_.x, cursor_.y, static_cast<int16_t>(HighWord(message.wParam))));
      break;
    case KeyDown:
    case SysKeyDown:
      // Done before the event, so that KeyDown meets the focus already moved.
      Navigate(message.wParam);
      SendToRoot(MakeGuiEvent(GuiEvent::KeyDown, key, repeats));
      break;
    case KeyUp:
    case SysKeyUp: SendToRoot(MakeGuiEvent(GuiEvent::KeyUp, key)); break;
    case Char: SendToRoot(MakeGuiEvent(GuiEvent::Char, std::string(1, static_cast<char>(key)), repeats)); break;
    default: break;
  }
  return false;
}

void Gui_CSystemWin32::ShowDeviceCursor() {
  if (!Engine()) return;
  if (window_) window_->ShowSystemCursor(false);
  Engine()->ShowCursor();
}

void Gui_CSystemWin32::OnMouseMove() {
  if (!window_) return;
  const platform::Point client = window_->CursorPosition();
  if (Engine()) Engine()->MoveCursor(client.x, client.y);
  cursor_ = {ToInt(static_cast<float>(client.x) * scale_.x), ToInt(static_cast<float>(client.y) * scale_.y)};
  if (std::exchange(reportsNextMove_, true)) SendToRoot(MakeGuiEvent(GuiEvent::MouseMove, cursor_.x, cursor_.y));
}

void Gui_CSystemWin32::SendButton(GuiEvent event, MouseButton button) {
  SendToRoot(MakeGuiEvent(event, cursor_.x, cursor_.y, CodeOf(button)));
}

void Gui_CSystemWin32::Navigate(uint32_t virtualKey) {
  const std::optional<Direction> direction = ArrowDirection(virtualKey);
  const Gui_CComponent& leaf = GetRoot()->GetFocusLeaf();
  if (!direction || leaf.IsFocusLocked()) return;
  const Gui_CComponent* neighbour = leaf.GetNeighbour(*direction);
  // The neighbour's own parent is asked, which need not be the parent of the leaf.
  if (neighbour && neighbour->GetParent()) neighbour->GetParent()->GiveFocus(neighbour->GetId());
}

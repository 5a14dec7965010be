/*
 * Runs the game's window between SDL and the game's procedure. Collect drains SDL's events into
 * the input translator, which posts messages; Dispatch takes messages, records keys, buttons and
 * pointer from them, and passes them on. What the window reports therefore follows the messages
 * rather than the devices, except that SetCursorPosition changes cursor_ at once.
 */
#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/window/native_window.h"

namespace platform {
namespace {

struct KeyChange {
  VirtualKey key = VirtualKey::None;
  bool down = false;
};

// Plain and Sys messages count alike, so a key pressed with Alt and released without it is still
// cleared.
KeyChange KeyChangeOf(const Message& message) {
  switch (static_cast<WindowMessage>(message.id)) {
    case WindowMessage::KeyDown:
    case WindowMessage::SysKeyDown: return {static_cast<VirtualKey>(message.wParam), true};
    case WindowMessage::KeyUp:
    case WindowMessage::SysKeyUp: return {static_cast<VirtualKey>(message.wParam), false};
    case WindowMessage::LeftButtonDown:
    case WindowMessage::LeftDoubleClick: return {VirtualKey::LeftButton, true};
    case WindowMessage::LeftButtonUp: return {VirtualKey::LeftButton, false};
    case WindowMessage::RightButtonDown:
    case WindowMessage::RightDoubleClick: return {VirtualKey::RightButton, true};
    case WindowMessage::RightButtonUp: return {VirtualKey::RightButton, false};
    case WindowMessage::MiddleButtonDown:
    case WindowMessage::MiddleDoubleClick: return {VirtualKey::MiddleButton, true};
    case WindowMessage::MiddleButtonUp: return {VirtualKey::MiddleButton, false};
    default: return {};
  }
}

// InputTranslator clamps to the size minus 1 and FitInside divides by it, so neither side may be
// 0.
Size AtLeastOnePixel(Size size) { return {std::max(size.width, 1), std::max(size.height, 1)}; }

}  // namespace

std::unique_ptr<Window> Window::Create(MessageQueue& queue, std::string_view title, Size clientSize) {
  clientSize = AtLeastOnePixel(clientSize);
  std::unique_ptr<NativeWindow> native = NativeWindow::Create(title, clientSize);
  if (!native) return nullptr;
  return std::unique_ptr<Window>(new Window(queue, std::move(native), clientSize));
}

Window::Window(MessageQueue& queue, std::unique_ptr<NativeWindow> native, Size clientSize)
    : MessageSource(queue), native_(std::move(native)), clientSize_(clientSize) {}

// Defined here, where NativeWindow is a complete type that unique_ptr can delete.
Window::~Window() = default;

void Window::Show() {
  SDL_ShowWindow(native_->Handle());
  SDL_RaiseWindow(native_->Handle());
}

void Window::SetMode(Size clientSize, bool fullScreen) {
  clientSize_ = AtLeastOnePixel(clientSize);
  // Leaves full screen first, because the size and position set below are those of an ordinary
  // window.
  SDL_SetWindowFullscreen(native_->Handle(), 0);
  // A desktop without a window manager grants no full screen, so the window takes that size itself.
  const Size size = fullScreen ? native_->DesktopSize() : clientSize_;
  SDL_SetWindowSize(native_->Handle(), size.width, size.height);
  SDL_SetWindowPosition(native_->Handle(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  if (fullScreen) SDL_SetWindowFullscreen(native_->Handle(), SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Carries the size of the back buffer, not that of the window on the desktop.
  Post({static_cast<uint32_t>(WindowMessage::Size), 0, PackWords(clientSize_.width, clientSize_.height)});
}

bool Window::IsKeyDown(int virtualKey) const {
  // Slot 0 is where Dispatch writes for messages without a key, and the bitset's own operator does
  // not check the index.
  return virtualKey > 0 && static_cast<size_t>(virtualKey) < keysDown_.size() && keysDown_[virtualKey];
}

void Window::SetCursorPosition(Point position) {
  cursor_ = position;
  input_.WarpPointer(position);
}

void Window::ShowSystemCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

void Window::Collect() {
  for (SDL_Event event; SDL_PollEvent(&event);) input_.Translate(event);
}

void Window::Dispatch(const Message& message) {
  const KeyChange change = KeyChangeOf(message);
  // Recorded before the procedure runs, so that a call to IsKeyDown from there sees the change.
  keysDown_[static_cast<size_t>(change.key)] = change.down;
  if (static_cast<WindowMessage>(message.id) == WindowMessage::MouseMove) {
    cursor_ = {LowWord(message.lParam), HighWord(message.lParam)};
  }
  if (procedure_) procedure_(message);
}

}  // namespace platform

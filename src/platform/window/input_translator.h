/*
 * Declares the translator that a Window owns and feeds with SDL events, one Translate call for
 * each.
 */
#pragma once

#include <optional>

#include "platform/window/geometry.h"
#include "platform/window/window_messages.h"

union SDL_Event;

namespace platform {

class Window;

// Turns the system's events into the window's messages.
class InputTranslator {
 public:
  explicit InputTranslator(Window& window) : window_(window) {}

  void Translate(const SDL_Event& event);
  void WarpPointer(Point client);

 private:
  void Post(WindowMessage id, uint32_t wParam = 0, uint32_t lParam = 0);
  void TranslateWindowEvent(const SDL_Event& event);
  void TranslateKey(const SDL_Event& event);
  void TranslateText(const SDL_Event& event);
  void TranslateButton(const SDL_Event& event);
  void MovePointer(Point inWindow);
  void PostMove(Point client);
  Rect ShownArea() const;

  Window& window_;
  // The client position of the last MouseMove posted; empty until the first.
  std::optional<Point> pointer_;
  // The left Alt as of the latest key event.
  bool altHeld_ = false;
};

}  // namespace platform

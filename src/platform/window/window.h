#pragma once

#include <bitset>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/message_queue.h"
#include "platform/window/geometry.h"
#include "platform/window/input_translator.h"
#include "platform/window/window_messages.h"

namespace platform {

class NativeWindow;

// From now on, windows open on no display at all: for tests and tools.
void UseOffscreenDisplay();

// The game's window. Its client area is the back buffer, however large that is shown, and all points are its pixels.
class Window final : public MessageSource {
 public:
  using Procedure = std::function<void(const Message&)>;

  // Hidden at first. Null, with one line on stderr, when there is no display or no OpenGL.
  static std::unique_ptr<Window> Create(MessageQueue& queue, std::string_view title, Size clientSize);
  ~Window() override;

  // Who gets the messages; without one they are dropped.
  void SetProcedure(Procedure procedure) { procedure_ = std::move(procedure); }
  void Show();

  Size ClientSize() const { return clientSize_; }
  // Full screen is a borderless window over the desktop, whose mode stays as it is.
  void SetMode(Size clientSize, bool fullScreen);

  // Both follow the messages delivered so far, so posted messages drive them too. Mouse buttons count as keys.
  Point CursorPosition() const { return cursor_; }
  bool IsKeyDown(int virtualKey) const;

  // Causes one MouseMove.
  void SetCursorPosition(Point position);
  void ShowSystemCursor(bool shown);

  NativeWindow& Native() { return *native_; }

 private:
  Window(MessageQueue& queue, std::unique_ptr<NativeWindow> native, Size clientSize);

  void Collect() override;
  void Dispatch(const Message& message) override;

  std::unique_ptr<NativeWindow> native_;
  InputTranslator input_{*this};
  Procedure procedure_;
  Size clientSize_;
  Point cursor_;
  std::bitset<256> keysDown_;
};

}  // namespace platform

#pragma once

#include <memory>
#include <string_view>

#include "platform/window/geometry.h"

struct SDL_Window;

namespace platform {

// The system's window with its OpenGL context, for the platform layer's own use.
class NativeWindow {
 public:
  // Hidden. Null, with one line on stderr, when there is no display or no OpenGL 3.3.
  static std::unique_ptr<NativeWindow> Create(std::string_view title, Size size);
  ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  SDL_Window* Handle() const { return window_.get(); }
  // In the units of the pointer's position, which a dense screen may draw with several pixels each.
  Size WindowSize() const;
  Size DrawableSize() const;
  Size DesktopSize() const;

  void MakeCurrent();
  void SetVerticalSync(bool on);
  void Swap();

 private:
  NativeWindow();

  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
  std::unique_ptr<void, void (*)(void*)> context_;
};

}  // namespace platform

#pragma once

#include <memory>
#include <string_view>

#include "graphics/graphics_multi_api.h"
#include "graphics/pictures/picture.h"
#include "platform/message_queue.h"
#include "platform/window/window.h"

class DX8Renderer;

// The real renderer in a window that needs no display. It clears to black, and its cursor starts off the screen.
// Throws when there is no OpenGL.
class TestDevice {
 public:
  explicit TestDevice(int width = 64, int height = 64, int textureSlots = 1024, int bufferSlots = 8192);
  ~TestDevice();

  GraphicsMultiAPI& Renderer();
  platform::Window& Window() { return *window_; }
  platform::MessageQueue& Queue() { return queue_; }

  // Clears, runs the list as one frame, and reads the result back.
  void DrawFrame(DisplayNode* first);
  void DrawFrame(const DisplayList& list) { DrawFrame(list.First()); }
  // Reads back what was drawn some other way.
  void Capture();

  // As last read back: top row first, opaque.
  const Picture& Screen() const { return screen_; }
  uint32_t Pixel(int x, int y) const { return screen_.At(x, y); }
  // As a TGA file, to look at.
  bool SavePicture(std::string_view path) const;

  int ShaderBuildCount();

 private:
  platform::MessageQueue queue_;
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<DX8Renderer> renderer_;
  Picture screen_;
};

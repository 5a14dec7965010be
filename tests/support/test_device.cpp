/*
 * Opens an offscreen window, starts the renderer on it and keeps the last picture read back. The
 * offscreen display has to be chosen before the window is created, and the window has to exist
 * before the device. DrawFrame puts Clear and BeginFrame ahead of the list and EndFrame after it,
 * then captures.
 */
#include "tests/support/test_device.h"

#include <stdexcept>

#include "graphics/pictures/tga_writer.h"
#include "graphics/renderer/dx8_renderer.h"

TestDevice::TestDevice(int width, int height, int textureSlots, int bufferSlots)
    : renderer_(std::make_unique<DX8Renderer>(textureSlots, bufferSlots)) {
  platform::UseOffscreenDisplay();
  window_ = platform::Window::Create(queue_, "Test", {width, height});
  if (!renderer_->InitDevice({.window = window_.get(), .width = width, .height = height})) {
    throw std::runtime_error("no graphics device");
  }
  const ClearParams black;
  // One past the last pixel both ways: 64 in a width of 64, whose last column is 63.
  const CursorRecord away{.x = width, .y = height};
  renderer_->SendCommand(DisplayCommand::SetClearParams, &black);
  renderer_->SendCommand(DisplayCommand::MoveCursor, &away);
}

// Defined here because unique_ptr needs the complete DX8Renderer to delete it.
TestDevice::~TestDevice() = default;

GraphicsMultiAPI& TestDevice::Renderer() { return *renderer_; }

void TestDevice::DrawFrame(DisplayNode* first) {
  renderer_->SendCommand(DisplayCommand::Clear);
  renderer_->SendCommand(DisplayCommand::BeginFrame);
  renderer_->ExecuteDisplayList(first);
  renderer_->SendCommand(DisplayCommand::EndFrame);
  Capture();
}

void TestDevice::Capture() { screen_ = renderer_->ReadBackBuffer(); }

bool TestDevice::SavePicture(std::string_view path) const {
  // Not every viewer heeds the header's row order.
  Picture bottomUp = screen_;
  // Only the copy is flipped, as Pixel expects screen_ with its top row first.
  FlipRows(bottomUp);
  return WriteTga(path, bottomUp);
}

int TestDevice::ShaderBuildCount() { return renderer_->ShaderBuildCount(); }

#pragma once

#include <cstdint>

#include "graphics/display_list.h"

namespace platform {
class Window;
}
struct AdapterInfo;
struct DeviceCaps;
struct PcEvaluation;

constexpr uint32_t kDeviceFullScreen = 0x1;
constexpr uint32_t kDeviceFlip = 0x2;
constexpr uint32_t kDeviceKeepPrecision = 0x4;
constexpr uint32_t kDeviceMultithreaded = 0x8;
constexpr uint32_t kDeviceTwoSamples = 0x10;
constexpr uint32_t kDeviceFourSamples = 0x20;

// What is asked of a device. It may give more: colour is always drawn in 32 bits and depth in 24.
struct DeviceSettings {
  int adapter = 0;
  uint32_t flags = 0;
  platform::Window* window = nullptr;  // must outlive the device
  int colorDepth = 32;
  int colorKind = 0;
  int depthBits = 16;
  int stencilKind = 0;
  int backBufferCount = 1;
  int width = 640;
  int height = 480;
  int refreshRate = 0;
};

// The graphics device. Every drawing, state, resource and video request reaches it as a display list, on the main
// thread.
class GraphicsMultiAPI {
 public:
  virtual ~GraphicsMultiAPI() = default;

  virtual uint32_t MakeVertexFormat(bool preTransformed, bool normal, bool diffuse, bool specular,
                                    int textureSets) const = 0;
  virtual int GetVertexSize(uint32_t format) const = 0;
  virtual uint32_t HlsToRgb(float hue, float lightness, float saturation) const = 0;

  // These four work before there is a device.
  virtual int GetAdapterCount() = 0;
  virtual uint32_t GetDisplayModes(int adapter) = 0;
  virtual void GetAdapterInfo(AdapterInfo& info) = 0;
  virtual void GetDeviceCaps(DeviceCaps& caps) = 0;
  virtual void EvaluatePc(PcEvaluation& /*result*/) {}

  // A second call resets the device to the new settings.
  [[nodiscard]] virtual bool InitDevice(const DeviceSettings& settings) = 0;
  // Drops the dynamic buffers, whose owners must upload again.
  virtual void ReleaseDefaultPool() = 0;
  virtual void SetCursorSize(int screenWidth) = 0;
  virtual void ExecuteDisplayList(DisplayNode* first) = 0;

  // Runs one command. The node comes back for the commands that answer in it.
  DisplayNode SendCommand(CommandTaking<void> command) { return RunNode({command}); }
  template <typename Record>
  DisplayNode SendCommand(CommandTaking<std::type_identity_t<Record>> command, Record* record) {
    return RunNode({command, record});
  }
  void Run(const DisplayList& list) { ExecuteDisplayList(list.First()); }

 private:
  DisplayNode RunNode(DisplayNode node) {
    ExecuteDisplayList(&node);
    return node;
  }
};

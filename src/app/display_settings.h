#pragma once

#include <array>
#include <optional>

#include "graphics/display_list.h"
#include "graphics/material_state.h"
#include "graphics/viewport.h"
#include "platform/window/geometry.h"
#include "sound/sound_device.h"

namespace platform {
class Window;
}
class DatabaseInterface;
class GraphicsMultiAPI;

struct VideoMode {
  uint32_t value;  // one bit, as in the adapters' sets of modes and in the options
  int width;
  int height;
  int colourDepth;
};

inline constexpr std::array<VideoMode, 10> kVideoModes = {{
    {0x1, 640, 480, 16},
    {0x2, 640, 480, 32},
    {0x4, 800, 600, 16},
    {0x8, 800, 600, 32},
    {0x10, 1024, 768, 16},
    {0x20, 1024, 768, 32},
    {0x40, 1280, 960, 16},
    {0x80, 1280, 960, 32},
    {0x400, 1600, 1200, 16},
    {0x800, 1600, 1200, 32},
}};

// What the options say about the screen and the sound device.
class DisplaySettings {
 public:
  static constexpr int kSoundVoices = 16;
  static constexpr Sound3DMode kSound3DMode = Sound3DMode::NoVirtualization;

  void Read(const DatabaseInterface& options);
  // A value that is no mode changes nothing.
  void SetVideoMode(uint32_t value);
  void SetAdapter(int index) { adapter_ = index; }
  void SetTexDepth(int depth) { texDepth_ = depth; }
  void ReadSoundDevice(const DatabaseInterface& options);

  // The window has no frame, so it is as large as the mode. Empty until a mode is set.
  platform::Size ComputeWindowRect() const { return {mode_.width, mode_.height}; }
  const Viewport& ScreenViewport() const { return screenViewport_; }
  int TexDepth() const { return texDepth_; }
  const SoundGuid& SoundDevice() const { return soundGuid_; }

  [[nodiscard]] bool CreateDevice(GraphicsMultiAPI& renderer, platform::Window& window) const;
  // The states that a new device starts with.
  const DisplayList& RenderStates() const { return renderStates_; }

 private:
  static constexpr CullMode kCullMode = CullMode::CounterClockwise;
  static constexpr FillMode kFillMode = FillMode::Solid;

  DisplayList renderStates_{{DisplayCommand::SetCullMode, &kCullMode}, {DisplayCommand::SetFillMode, &kFillMode}};
  VideoMode mode_{};
  Viewport screenViewport_;
  int texDepth_ = 0;
  int adapter_ = 0;
  SoundGuid soundGuid_{};
};

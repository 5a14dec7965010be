/*
 * Reads the video and sound choices from the options database and creates the graphics device from
 * them. Read has to come before CreateDevice for the stored choices to take effect.
 */
#include "app/display_settings.h"

#include <algorithm>

#include "app/options_database.h"
#include "database/database_interface.h"
#include "graphics/graphics_multi_api.h"

void DisplaySettings::Read(const DatabaseInterface& options) {
  SetVideoMode(ReadOption(options, "Options.fkIDVideoMode.VideoMode.Value"));
  SetAdapter(ReadOption(options, "Options.fkIDVideoMode.VideoMode.fkIDVideoDevice.VideoDevice.Index"));
  // The option gives the key of a ConfigVideo row, and the depth is read from that row.
  SetTexDepth(options.GetIntData("ConfigVideo.TexDepth", RowRefMode::Key, ReadOption(options, "Options.ConfigVideo")));
  ReadSoundDevice(options);
}

void DisplaySettings::SetVideoMode(uint32_t value) {
  const auto mode = std::ranges::find(kVideoModes, value, &VideoMode::value);
  // A value that is not in the table leaves the mode as it was, and the viewport is then set from
  // that one.
  if (mode != kVideoModes.end()) mode_ = *mode;
  screenViewport_ = {.width = mode_.width, .height = mode_.height};
}

void DisplaySettings::ReadSoundDevice(const DatabaseInterface& options) {
  soundGuid_ = ReadDeviceGuid(options, "Options.fkIDSoundDevice.SoundDevice");
}

bool DisplaySettings::CreateDevice(GraphicsMultiAPI& renderer, platform::Window& window) const {
  return renderer.InitDevice({.adapter = adapter_,
                              .flags = kDeviceFullScreen | kDeviceFlip,
                              .window = &window,
                              .colorDepth = mode_.colourDepth,
                              .width = mode_.width,
                              .height = mode_.height});
}

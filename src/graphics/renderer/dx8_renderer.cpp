/*
 * Sets up the device and answers questions about vertex formats, adapters and the screen's pixels
 * outside the display list. An adapter that has been found is kept, and a successful InitDevice
 * replaces it with the one the device reports. The first InitDevice creates the device's objects,
 * and later ones only change the mode. Other work on the device starts with CurrentDevice, which
 * makes the context current or returns null when there is no device.
 */
#include "graphics/renderer/dx8_renderer.h"

#include "core/log.h"
#include "graphics/device_caps.h"
#include "graphics/pictures/pixel_colors.h"
#include "graphics/renderer/adapter_report.h"
#include "graphics/renderer/vertex_layout.h"
#include "graphics/renderer/vertex_rate.h"
#include "platform/text.h"

namespace {

constexpr uint32_t kFirstClearColor = 0x000000AA;

// Four samples win when both flags are set.
int SampleCount(uint32_t flags) {
  if (flags & kDeviceFourSamples) return 4;
  return flags & kDeviceTwoSamples ? 2 : 0;
}

}  // namespace

DX8Renderer::DX8Renderer(int textureSlots, int bufferSlots) : textureSlots_(textureSlots), bufferSlots_(bufferSlots) {
  state_.SetViewport({});
}

// The device's objects are deleted in its own context.
DX8Renderer::~DX8Renderer() { CurrentDevice(); }

uint32_t DX8Renderer::MakeVertexFormat(bool preTransformed, bool normal, bool diffuse, bool specular,
                                       int textureSets) const {
  // A normal is left out for a pre-transformed position, even when it is asked for.
  const uint32_t position = preTransformed ? kVertexPreTransformed : kVertexPosition | (normal ? kVertexNormal : 0);
  // The number of texture sets is cut to four bits, so 16 counts as 0.
  return position | (diffuse ? kVertexDiffuse : 0) | (specular ? kVertexSpecular : 0) |
         (textureSets & 0xF) * kVertexTextureSet;
}

int DX8Renderer::GetVertexSize(uint32_t format) const { return LayoutOfFormat(format).size; }

uint32_t DX8Renderer::HlsToRgb(float hue, float lightness, float saturation) const {
  return ::HlsToRgb(hue, lightness, saturation);
}

// The desktop chooses which card draws, so there is at most one adapter to offer.
const platform::Adapter* DX8Renderer::FindAdapter(int index) {
  if (index != 0) return nullptr;
  if (!adapter_) adapter_ = platform::FindAdapter();
  return adapter_ ? &*adapter_ : nullptr;
}

int DX8Renderer::GetAdapterCount() { return FindAdapter(0) ? 1 : 0; }

uint32_t DX8Renderer::GetDisplayModes(int adapter) {
  const platform::Adapter* found = FindAdapter(adapter);
  return found ? DisplayModesOf(*found) : 0;
}

void DX8Renderer::GetAdapterInfo(AdapterInfo& info) {
  // Clears all but the index, so an adapter that is not found leaves no old values behind.
  info = {.adapter = info.adapter};
  if (const platform::Adapter* found = FindAdapter(info.adapter)) FillAdapterInfo(*found, info);
}

void DX8Renderer::GetDeviceCaps(DeviceCaps& caps) {
  caps = {.adapter = caps.adapter};
  if (const platform::Adapter* found = FindAdapter(caps.adapter)) FillDeviceCaps(*found, caps);
}

void DX8Renderer::EvaluatePc(PcEvaluation& result) {
  platform::Device* device = CurrentDevice();
  if (!device) return;
  LogPrintf("Begin pc eval\n");
  // Relies on InitDevice, which sets the adapter whenever it succeeds.
  result.textureMemory = static_cast<float>(adapter_->textureMemoryMiB);
  result.hardwareTransform = !adapter_->software;
  if (!result.hardwareTransform) {
    LogPrintf("no TNL : sotware eval\n");
    // With hardware transform nothing is measured, and the rate keeps the value the caller had in
    // it.
    result.vertexRate = MeasureVertexRate(*device);
  }
  LogPrintf("\t\t->End pc eval\n");
}

bool DX8Renderer::InitDevice(const DeviceSettings& settings) {
  if (!settings.window) {
    LogNotice("%s", FindAdapter(0) ? "DirectXGraphic : Cannot init Dx without window handle !\n"
                                   : "DirectXGraphic : Unable to init without DirectX8 !\n");
    return false;
  }
  const bool first = !objects_;
  if (first) objects_ = block_.Create<DeviceObjects>(*settings.window, textureSlots_, bufferSlots_);
  // The objects belong to the window they were created with, so a later call with another window
  // is refused.
  if (!objects_ || &objects_->window != settings.window) return false;
  if (!objects_->device.SetMode({settings.width, settings.height}, settings.flags & kDeviceFullScreen,
                                SampleCount(settings.flags))) {
    // Only objects made by this very call are dropped. When a later change of mode fails, the
    // existing ones stay, along with the former settings.
    if (first) objects_.reset();
    return false;
  }
  settings_ = settings;
  adapter_ = objects_->device.GetAdapter();
  // The scene is forgotten without EndRenderToTexture, which would bring back a viewport of the
  // former mode.
  textureScene_.reset();
  state_.Reset(settings.width, settings.height);
  clear_ = {.color = kFirstClearColor};
  return true;
}

void DX8Renderer::ReleaseDefaultPool() {
  if (CurrentDevice()) objects_->buffers.ReleaseDefaultPool();
}

Picture DX8Renderer::ReadBackBuffer() {
  Picture picture;
  // Without a device the picture is returned as constructed.
  if (platform::Device* device = CurrentDevice()) {
    picture.width = settings_.width;
    picture.height = settings_.height;
    picture.pixels = device->ReadBackBuffer();
  }
  return picture;
}

int DX8Renderer::ShaderBuildCount() { return objects_ ? objects_->device.Programs().BuildCount() : 0; }

platform::Device* DX8Renderer::CurrentDevice() {
  if (!objects_) return nullptr;
  objects_->device.MakeCurrent();
  return &objects_->device;
}

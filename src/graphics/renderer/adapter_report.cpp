/*
 * Translates what the platform knows of a graphics adapter into the engine's bit codes and
 * identification numbers. FillAdapterInfo covers who the adapter is and which display modes fit
 * its desktop, and FillDeviceCaps covers what can be drawn with it. Most capabilities are fixed.
 * Those for hardware transform and anisotropy follow the adapter.
 */
#include "graphics/renderer/adapter_report.h"

#include <string_view>

#include "core/numbers.h"
#include "graphics/command_records.h"
#include "platform/device/state_cache.h"

namespace {

template <typename... Codes>
constexpr uint32_t SetOf(Codes... codes) {
  return (CodeOf(codes) | ...);
}

// Every single-bit code from the first to the last.
constexpr uint32_t CodesFrom(uint32_t first, uint32_t last) { return 2 * last - first; }

// FNV-1a. OpenGL has no numbers for an adapter, so they are made from its names.
uint32_t Fingerprint(std::string_view text, uint32_t hash = 2166136261) {
  // The product is meant to wrap at 32 bits, which unsigned arithmetic does by definition.
  for (const uint8_t character : text) hash = (hash ^ character) * 16777619;
  return hash;
}

}  // namespace

uint32_t DisplayModesOf(const platform::Adapter& adapter) {
  uint32_t modes = 0;
  for (const DisplayMode& mode : kDisplayModes) {
    // Both sides must fit, so a tall mode is left out on a desktop that is merely wide enough.
    // Each size owns two neighbouring bits, one per depth.
    if (mode.width <= adapter.desktop.width && mode.height <= adapter.desktop.height) modes |= mode.bit | mode.bit << 1;
  }
  return modes;
}

void FillAdapterInfo(const platform::Adapter& adapter, AdapterInfo& info) {
  // What follows in brackets changes with every update of the driver.
  const std::string_view model = std::string_view(adapter.name).substr(0, adapter.name.find(" ("));
  info.displayModes = DisplayModesOf(adapter);
  info.driverVersion = adapter.driverVersion;
  info.vendorId = Fingerprint(adapter.vendor);
  info.deviceId = Fingerprint(model);
  // Seeding the model's hash with the vendor's makes the third number depend on both names.
  info.guid = {info.vendorId, info.deviceId, Fingerprint(model, info.vendorId), 0};
  info.flags = kAdapterRasterizes | (adapter.software ? 0 : kAdapterTransforms);
  info.driverName = adapter.vendor;
  info.deviceName = adapter.software ? "DX8 HAL" : "DX8 TnL HAL";
  info.description = adapter.name;
}

void FillDeviceCaps(const platform::Adapter& adapter, DeviceCaps& caps) {
  caps.hardwareTransform = !adapter.software;
  caps.textureStages = kMaxTextureStages;
  caps.textureFormats =
      SetOf(TextureFormat::Argb8888, TextureFormat::Rgb565, TextureFormat::Argb1555, TextureFormat::Argb4444);
  caps.stageFeatures = kOptionMipMaps | kOptionMipLinear | kOptionLodBias | kOptionLinear | kOptionCube | kOptionWrapU |
                       kOptionWrapV | kOptionFromNormal | kOptionFromPosition | kOptionFromReflection |
                       kOptionIndependentUv | (adapter.anisotropy ? kOptionAnisotropic : 0);
  // Must agree with kOptionAnisotropic above: both follow the same flag, so the option never comes
  // with a maximum of 0.
  caps.maxAnisotropy = adapter.anisotropy ? platform::kMaxAnisotropy : 0;
  // CodesFrom relies on both ends being single bits. From 1 to 8 it gives 16 - 1 = 15, which is 1,
  // 2, 4 and 8 together.
  caps.blendModes = CodesFrom(CodeOf(BlendMode::Modulate), CodeOf(BlendMode::InverseAdd));
  caps.stageOperations = CodesFrom(kStageSelect, kStageDisabled);
  caps.cullModes = SetOf(CullMode::CounterClockwise, CullMode::Clockwise, CullMode::None);
  caps.fillModes = SetOf(FillMode::Solid, FillMode::Wireframe);
  caps.depthModes = CodesFrom(CodeOf(DepthMode::TestAndWrite), CodeOf(DepthMode::Off));
  caps.depthCompares = CodesFrom(CodeOf(DepthCompare::Less), CodeOf(DepthCompare::Greater));
  caps.clipping = kClippingOn;
  caps.renderTargets = true;
}

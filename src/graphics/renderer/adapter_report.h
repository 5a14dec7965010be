#pragma once

#include <cstdint>

#include "graphics/device_caps.h"
#include "platform/device/adapter.h"

// What an adapter offers, in the engine's codes.

// Every mode that fits the desktop, in both depths.
uint32_t DisplayModesOf(const platform::Adapter& adapter);
void FillAdapterInfo(const platform::Adapter& adapter, AdapterInfo& info);
void FillDeviceCaps(const platform::Adapter& adapter, DeviceCaps& caps);

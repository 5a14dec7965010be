/*
 * Declares the step from a format code to a device layout.
 */
#pragma once

#include <cstdint>

#include "platform/device/geometry_buffer.h"

platform::VertexLayout LayoutOfFormat(uint32_t format);

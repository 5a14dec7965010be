#pragma once

#include <cstdint>

// The menus' colours, as in scripts/shell/theme.znd.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kCream = 0xFFF4ECD6;
constexpr uint32_t kBrass = 0xFFDEB662;
constexpr uint32_t kRacingGreen = 0xFF164432;
constexpr uint32_t kDarkGreen = 0xFF0B2119;

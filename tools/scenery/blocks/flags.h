#pragma once

#include <array>

#include "tools/scenery/colors.h"

struct FlagDesign {
  // As in the tables STA_actors and MSH.
  const char* actor;
  const char* file;
  uint32_t field;
  uint32_t band;
};

constexpr std::array<FlagDesign, 3> kFlags = {{
    {"FLAG_RED", "flag_red", kRed, kWhite},
    {"FLAG_BLUE", "flag_blue", kBlue, kYellow},
    {"FLAG_GREEN", "flag_green", kRacingGreen, kWhite},
}};

// A flag's origin is the foot of its hoist.
constexpr float kFlagHeight = 1.8f;

[[nodiscard]] bool WriteFlags();

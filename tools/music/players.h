#pragma once

#include <string_view>

#include "tools/synth/signal.h"

// An instrument and its seat in the band.
struct Player {
  std::string_view name;
  Signal (*play)(float frequency, float seconds);
  float level = 0;
  float pan = 0;  // from -1, the left, to 1
};

// Null when there is none of that name.
const Player* FindPlayer(std::string_view name);

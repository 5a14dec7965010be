#pragma once

#include "tools/music/score.h"
#include "tools/synth/signal.h"

struct Recording {
  Signal left;
  Signal right;
};

// Every piece comes out equally loud, with its peaks below those of the sound effects.
Recording Perform(const Score& score);

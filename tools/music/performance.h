#pragma once

#include "tools/music/score.h"
#include "tools/synth/signal.h"

struct Recording {
  Signal left;
  Signal right;
};

// Every piece comes out equally loud, and well below the sound effects.
Recording Perform(const Score& score);

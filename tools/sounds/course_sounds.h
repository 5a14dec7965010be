#pragma once

#include "tools/synth/signal.h"

Signal StartingBell();
Signal StallGates();
// A loop.
Signal Rain();
// Each call gives another song.
Signal Birdsong();

#pragma once

#include "tools/synth/signal.h"

// A loop.
Signal Murmur();
// Each call gives another variant.
Signal Cheer();

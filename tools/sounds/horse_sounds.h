#pragma once

#include "tools/synth/signal.h"

// Each call gives another variant.
Signal GallopStride();
Signal TrotStrides();
Signal RestlessSteps();
Signal Snort();

// Loops.
Signal GallopingField();
Signal TrottingField();

#pragma once

#include "tools/synth/signal.h"

// In semitones, with middle C at 60.
float FrequencyOfPitch(int pitch);

// Each plays one note that is held for so long, with a peak of 1. It sounds on a little after that.
Signal Piano(float frequency, float seconds);
Signal Harp(float frequency, float seconds);
Signal Guitar(float frequency, float seconds);
Signal PluckedBass(float frequency, float seconds);
Signal Flute(float frequency, float seconds);
Signal Clarinet(float frequency, float seconds);
Signal Horn(float frequency, float seconds);
Signal Strings(float frequency, float seconds);

// These ring as long as they will.
Signal Chime(float frequency);
Signal WoodBlock(float frequency);
Signal Timpani(float frequency);
Signal Shaker();

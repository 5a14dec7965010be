#pragma once

#include "tools/synth/signal.h"

Signal LowPass(Signal signal, float frequency);
Signal HighPass(Signal signal, float frequency);
// The sharpness is the frequency divided by the width of the band.
Signal BandPass(Signal signal, float frequency, float sharpness);

// What a room adds to a sound, without the sound itself, dying away in that many seconds. Two rooms of slightly
// different sizes make a stereo pair.
Signal Reverberation(const Signal& signal, float seconds, float size = 1);
Signal WithReverberation(Signal signal, float seconds, float amount);

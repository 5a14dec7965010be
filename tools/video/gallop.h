#pragma once

#include "tools/menus/runner.h"

// The legs at any moment of a gallop, counted in strides. At a whole number the horse is gathered in the air.
Stride GallopAt(float strides);

#pragma once

#include "tools/mesh/shape.h"

// They drive toward +z.

// The origin is under the rear bumper.
Shape StartCar();
// Spread toward the side in x, -1 or 1.
Shape StartCarWing(float side);
// Its camera looks toward -x.
Shape CameraCrane();

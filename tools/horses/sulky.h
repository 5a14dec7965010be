#pragma once

#include "tools/horses/skeleton.h"
#include "tools/mesh/shape.h"

constexpr Vector3 kSulkySeat = Side(-2.02f, 0.86f);
// Where the driver's right ankle is.
constexpr Vector3 kSulkyStirrup = {0.36f, 0.93f, -1.32f};

// The shafts rise and fall with the horse, about the axle.
Matrix4 SulkyPlacement(const HorsePose& horse);

// These two show the picture of swatches.
Shape SulkyFrame(int detail);
Shape SulkyWheel(int detail);
// Behind the seat. It shows the number from a saddle cloth.
Shape SulkyPlate();

#pragma once

#include "scene/scene.h"
#include "tools/horses/rider_poses.h"

// The finest detail and all the coarser ones are the levels of every clip.
MshScene HorseScene(Seat seat);
MshScene RiderScene(Seat seat);

// All below the working directory. A failure is logged.
[[nodiscard]] bool WriteHorseMeshes();

#pragma once

#include "scene/scene.h"
#include "tools/horses/rider_poses.h"

// Every clip has a level for each grade of detail.
MshScene HorseScene(Seat seat);
MshScene RiderScene(Seat seat);

// All below the working directory. A failure is logged.
[[nodiscard]] bool WriteHorseMeshes();

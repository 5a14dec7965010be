#pragma once

#include "tools/horses/skeleton.h"

constexpr float kStrideSeconds = 0.5f;
constexpr float kJumpSeconds = 21.0f / 24;
constexpr float kWaitSeconds = 4;

// At these speeds, in metres a second, a hoof on the ground stays where it is. Only the legs depend on the speed, so
// one rider fits them all.
HorsePose GallopPose(float seconds, float speed);
HorsePose TrotPose(float seconds, float speed);

// Both begin and end where a stride of the gallop does.
HorsePose JumpPose(float seconds);
HorsePose StumblePose(float seconds);

// Both begin and end in the same pose.
HorsePose LookingAboutPose(float seconds);
HorsePose PawingPose(float seconds);

// As a horse is stood up to be shown.
HorsePose ShowPose();

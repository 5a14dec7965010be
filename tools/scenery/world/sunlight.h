#pragma once

#include "scene/mesh.h"

// The light that is baked into a world.

// A unit vector. The main stands face +z, and so have the sun on their front.
constexpr Vector3 kToSun = {-0.48f, 0.73f, 0.486f};

uint32_t Sunlit(const MshVertex& vertex);
// Paler and bluer the further it is from the course.
uint32_t Hazed(uint32_t color, const Vector3& place);
uint32_t InShadow(uint32_t color);
// Just above level ground.
Vector3 ShadowOf(const Vector3& point);

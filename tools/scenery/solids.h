#pragma once

#include "tools/mesh/shape.h"

// The plain coloured solids that the scenery is put together from.

constexpr Vector3 kUp = {0, 1, 0};

// Flat and convex, with its corners clockwise.
Shape Facet(const std::vector<Vector3>& corners, uint32_t color);
// Upright at the depth z, and seen from -z.
Shape Panel(float left, float bottom, float width, float height, float z, uint32_t color);
Shape Block(const Vector3& min, const Vector3& max, uint32_t color);
// Centred on the y axis.
Shape Storey(float width, float depth, float bottom, float top, uint32_t color);
// With open ends.
Shape Beam(const Vector3& from, const Vector3& to, float thickness, uint32_t color, int sides = 4);
// See LatheShape; this has flat faces.
Shape Turned(const std::vector<Ring>& profile, int sides, uint32_t color);
// The same with its sides in two colours by turns.
Shape Striped(const std::vector<Ring>& profile, int sides, uint32_t first, uint32_t second);
// A dented ball of twenty faces, shaded from one colour below to another above.
Shape Lump(const Vector3& centre, const Vector3& radii, uint32_t below, uint32_t above, int seed);
// With its axle along x.
Shape Wheel(const Vector3& hub, float radius, float width);

// Gives every triangle corners and a normal of its own.
Shape Faceted(const Shape& shape);
Shape TwoSided(Shape shape);
// With its mirror image in x.
Shape Paired(Shape shape);
// Shows only this part of the picture.
Shape Showing(Shape shape, float left, float bottom, float width, float height);

// Scales, turns about the vertical, and moves.
Matrix4 Pose(const Vector3& position, float turn = 0, float scale = 1);
// For a model whose front is toward -z.
Matrix4 Facing(const Vector3& position, const Vector3& direction);
// On the ground, at an angle from x toward z.
Vector3 Heading(float angle);

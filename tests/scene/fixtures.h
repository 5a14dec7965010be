/*
 * Gives the scene tests a matcher for points and quick ways to build a triangle, an object that
 * does not move, and access to its first part.
 */
#pragma once

#include <gmock/gmock.h>

#include "core/log.h"
#include "scene/scene.h"

MATCHER_P2(NearVector, expected, tolerance, "") {
  *result_listener << FormatText("(%g, %g, %g) against (%g, %g, %g)", arg.x, arg.y, arg.z, expected.x, expected.y,
                                 expected.z);
  // The limit is on the straight distance, not on each coordinate.
  return (arg - expected).Length() <= tolerance;
}

inline auto IsAt(float x, float y, float z) { return NearVector(Vector3{x, y, z}, 0.001f); }

// One triangle, a metre wide and high, with its first corner at `corner`.
inline MshMeshPart TrianglePart(int material = 0, const Vector3& corner = {}, uint32_t flags = kMshUnlitVertex) {
  MshMeshPart part{material, flags, {{0, 1, 2}}};
  for (const Vector3& offset : {Vector3{0, 0, 0}, Vector3{0, 1, 0}, Vector3{1, 0, 0}}) {
    part.AddVertex({.position = corner + offset});
  }
  return part;
}

inline MshObject StillObject(std::string name, std::vector<MshMeshPart> parts, const Vector3& origin = {}) {
  // The name is copied here before the next line moves it away. One frame goes with the one
  // origin.
  const MshLodMesh mesh{.name = name, .frames = {{std::move(parts)}}};
  return {.name = std::move(name), .lods = {{.meshes = {mesh}, .origins = {origin}}}};
}

// The reference lets tests change the part in place; at() throws if a level is missing.
inline MshMeshPart& FirstPart(MshObject& object) { return object.lods.at(0).meshes.at(0).frames.at(0).parts.at(0); }

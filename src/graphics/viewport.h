/*
 * Describes a drawing rectangle with its depth range, 640 by 480 by default.
 */
#pragma once

struct Viewport {
  void Init() { *this = {}; }
  bool operator==(const Viewport&) const = default;

  int x = 0;
  int y = 0;
  int width = 640;
  int height = 480;
  float minZ = 0;
  float maxZ = 1;
};

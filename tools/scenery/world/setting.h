#pragma once

#include <vector>

#include "tools/courses/course.h"
#include "tools/scenery/props/buildings.h"
#include "tools/scenery/props/plants.h"

struct Species {
  TreeKind kind = TreeKind::Oak;
  uint32_t foliage = 0;
};

enum class Relief { Rolling, Patchwork, Peaks, Mesas, Coast };

// What makes one landscape differ from another.
struct Setting {
  // Beside the track, and further out.
  uint32_t lawn = 0;
  uint32_t land = 0;
  Relief relief = Relief::Rolling;
  float hillHeight = 0;
  uint32_t slope = 0;
  uint32_t summit = 0;
  std::vector<Species> trees;
  // 1 is parkland.
  float woodedness = 1;
  // How many of the bends have a lake inside.
  size_t lakes = 0;
  uint32_t hedge = 0;
  // Of the stands and marquees.
  uint32_t accent = 0;
  Masonry masonry;
};

const Setting& SettingOf(CourseSetting setting);
uint32_t ColorOf(CourseSurface surface);

#pragma once

#include "tools/paint/canvas.h"

// From the shoulder or hip down to the hoof.
struct Leg {
  Point joints[5];
  float topWidth;
};

struct Stride {
  Leg far[2];
  Leg near[2];
};

constexpr Stride kReaching = {{{{{38, -68}, {52, -54}, {78, -50}, {84, -28}, {79, -20}}, 20},
                               {{{-46, -76}, {-42, -54}, {-66, -36}, {-78, -10}, {-76, -1}}, 32}},
                              {{{{36, -72}, {44, -52}, {70, -37}, {94, -20}, {103, -15}}, 25},
                               {{{-49, -79}, {-54, -57}, {-84, -48}, {-106, -30}, {-115, -29}}, 36}}};
constexpr Stride kGathered = {{{{{38, -68}, {44, -52}, {58, -31}, {37, -21}, {30, -26}}, 20},
                               {{{-46, -76}, {-34, -54}, {-50, -33}, {-36, -9}, {-28, -3}}, 32}},
                              {{{{36, -72}, {30, -52}, {22, -27}, {2, -13}, {-6, -14}}, 25},
                               {{{-47, -79}, {-27, -58}, {-33, -35}, {-11, -20}, {-2, -18}}, 36}}};

struct Runner {
  Point ground;
  float size;
  const Stride& stride;
  uint32_t coat;
  uint32_t jacket;
  uint32_t trim;
};

// A horse and its jockey from the side, facing right. The scale is the pixels to a unit of the runner's measures.
void PaintRunner(Canvas& canvas, const Runner& runner, float scale);

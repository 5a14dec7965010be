#include "tools/video/gallop.h"

#include <array>
#include <cmath>

#include "core/numbers.h"

namespace {

using LegCycle = std::array<Leg, 5>;

// Both begin with the hoof on the ground: then it pushes off, trails, folds and reaches forward.
constexpr Leg kForeStanding = {{{37, -70}, {39, -51}, {43, -27}, {45, -7}, {51, -1}}, 0};
constexpr Leg kHindFolded = {{{-48, -78}, {-40, -56}, {-68, -44}, {-66, -18}, {-71, -11}}, 0};
constexpr LegCycle kFore = {kForeStanding, kGathered.near[0], kGathered.far[0], kReaching.far[0], kReaching.near[0]};
constexpr LegCycle kHind = {kGathered.far[1], kReaching.far[1], kReaching.near[1], kHindFolded, kGathered.near[1]};

Leg LegAt(const LegCycle& cycle, float strides, float topWidth) {
  const float position = (strides - std::floor(strides)) * static_cast<float>(cycle.size());
  const size_t pose = ToInt(position);
  Leg leg{{}, topWidth};
  for (size_t i = 0; i < std::size(leg.joints); ++i) {
    leg.joints[i] = Lerp(cycle[pose % cycle.size()].joints[i], cycle[(pose + 1) % cycle.size()].joints[i],
                         position - static_cast<float>(pose));
  }
  return leg;
}

}  // namespace

Stride GallopAt(float strides) {
  // The hooves land one after the other: far hind, near hind, far fore, near fore.
  return {{LegAt(kFore, strides - 0.52f, kReaching.far[0].topWidth),
           LegAt(kHind, strides - 0.12f, kReaching.far[1].topWidth)},
          {LegAt(kFore, strides - 0.68f, kReaching.near[0].topWidth),
           LegAt(kHind, strides - 0.26f, kReaching.near[1].topWidth)}};
}

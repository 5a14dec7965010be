/*
 * Measures how fast the device transforms vertices, by timing repeated transform-only passes over
 * one buffer. The buffer is filled first, then come a pause and some untimed passes, so that only
 * steady work falls between the stopwatch's start and stop.
 */
#include "graphics/renderer/vertex_rate.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "core/matrix4.h"
#include "core/numbers.h"
#include "core/stopwatch.h"
#include "graphics/renderer/vertex_layout.h"
#include "graphics/vertex_format.h"
#include "platform/device/device.h"

namespace {

constexpr int kVertexCount = 43008;
constexpr int kGridRow = 8192;
constexpr int kWarmUpPasses = 8;
constexpr int kTimedPasses = 25;
// For the rest of the start-up to die down.
constexpr std::chrono::milliseconds kSettlingTime(500);

}  // namespace

int MeasureVertexRate(platform::Device& device) {
  std::vector<ColorVertex> grid(kVertexCount);
  for (int i = 0; i < kVertexCount; ++i) {
    // The last row is only partly filled: 43008 / 8192 is 5.25, so the rows run from 0 to 5.
    const int row = i / kGridRow;
    grid[i].position = {static_cast<float>(2 * i), static_cast<float>(row), 0};
  }
  const auto bytes = std::as_bytes(std::span(grid));
  platform::GeometryBuffer geometry;
  if (!geometry.Vertices().Allocate(bytes.size(), false)) return 0;
  geometry.Vertices().Write(0, bytes);

  const platform::DrawState state{.raster = {.depthClipping = false}, .worldViewProjection = kIdentityMatrix.m};
  const auto transform = [&](int passes) {
    for (int i = 0; i < passes; ++i) {
      device.TransformOnly(state, geometry, LayoutOfFormat(ColorVertex::kFormat), kVertexCount);
    }
  };
  std::this_thread::sleep_for(kSettlingTime);
  transform(kWarmUpPasses);
  Stopwatch stopwatch;
  stopwatch.Start();
  transform(kTimedPasses);
  stopwatch.Stop();
  // Vertices per millisecond are the same as thousands per second: 1,075,200 vertices in 100 ms
  // give 10752. The product fits an int, and the lower bound of 1 prevents a division by zero on a
  // very short run.
  return kVertexCount * kTimedPasses / std::max(ToInt(stopwatch.GetElapsedMs()), 1);
}

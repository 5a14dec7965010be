/*
 * Turns a vertex-format code into the size of a vertex and the byte offsets of its parts. It walks
 * the parts in the order they lie in memory and keeps a running size, so each offset depends on
 * every part before it. For ColorVertex the position takes 12 bytes, the colour lies at 12, the
 * coordinates at 16, and the size is 24.
 */
#include "graphics/renderer/vertex_layout.h"

#include <algorithm>

#include "graphics/vertex_format.h"

namespace {

constexpr int kFloat = sizeof(float);
constexpr uint32_t kMaxTextureSets = 8;

int PositionSize(uint32_t format) {
  const uint32_t kind = format & kVertexPositionMask;
  if (kind == 0) return 0;
  if (kind == kVertexPosition) return 3 * kFloat;
  if (kind == kVertexPreTransformed) return 4 * kFloat;
  // Each step of 2 above the pre-transformed value adds one weight: 0x6 gives one and 16 bytes,
  // 0xE gives five and 32 bytes.
  const int blendWeights = static_cast<int>(kind - kVertexPreTransformed) / 2;
  return (3 + blendWeights) * kFloat;
}

// Each set has two bits in the upper half of the code.
int CoordinateCount(uint32_t format, uint32_t set) {
  // Code 0 stands for two coordinates, so a format that leaves these bits clear has plain u and v.
  constexpr int kCounts[] = {2, 3, 4, 1};
  return kCounts[format >> (16 + 2 * set) & 3];
}

}  // namespace

platform::VertexLayout LayoutOfFormat(uint32_t format) {
  platform::VertexLayout layout{.size = static_cast<uint8_t>(PositionSize(format)),
                                .preTransformed = (format & kVertexPositionMask) == kVertexPreTransformed};
  const auto append = [&layout](bool present, int size) -> uint8_t {
    if (!present) return 0;
    layout.size += size;
    return layout.size - size;
  };
  layout.normalOffset = append(format & kVertexNormal, 3 * kFloat);
  // The layout has no use for this offset, but the size must grow or all later offsets would be
  // too small.
  append(format & kVertexPointSize, kFloat);
  layout.diffuseOffset = append(format & kVertexDiffuse, sizeof(uint32_t));
  append(format & kVertexSpecular, sizeof(uint32_t));
  for (uint32_t set = 0; set < std::min(format / kVertexTextureSet & 0xF, kMaxTextureSets); ++set) {
    const int count = CoordinateCount(format, set);
    const uint8_t offset = append(true, count * kFloat);
    // A set beyond those the layout records still counts towards the vertex size.
    if (set >= layout.coordinateOffsets.size()) continue;
    layout.coordinateOffsets[set] = offset;
    layout.coordinateCounts[set] = count;
  }
  return layout;
}

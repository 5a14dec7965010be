#pragma once

#include <span>
#include <vector>

#include "core/matrix4.h"
#include "platform/device/device.h"

class BufferTable;
class RenderState;
struct LightState;
struct MaterialState;
struct RenderPrimitive;

// Transparent draws, held back to be made from the deepest to the nearest.
class SortQueue {
 public:
  struct Entry {
    RenderPrimitive* primitive;
    platform::Topology topology;
    const LightState* lights;
    const MaterialState* material;
    Matrix4 world;
    Matrix4 worldView;
    float depth;
    size_t arrival;
  };

  SortQueue() { entries_.reserve(kCapacity); }

  bool IsFull() const { return entries_.size() == kCapacity; }
  // Notes the state that the primitive is to be drawn with, and gives it its depth.
  void Add(RenderPrimitive& primitive, platform::Topology topology, RenderState& state);
  std::span<const Entry> Sort();
  void Clear() { entries_.clear(); }

 private:
  static constexpr size_t kCapacity = 8192;

  std::vector<Entry> entries_;
};

// Puts the entry's own triangles in order, deepest first. Done just before its draw, since several entries may show
// one primitive from different sides.
void SortTransparentFaces(const SortQueue::Entry& entry, BufferTable& buffers);

#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/slot_bit_set.h"
#include "graphics/render_primitive.h"
#include "platform/device/device.h"

// The device's vertex and index buffers, and the draws from them or from a primitive's own arrays.
class BufferTable {
 public:
  explicit BufferTable(int slotCount) : slots_(slotCount), used_(slotCount) {}

  // A primitive that finds no room stays drawable from its own arrays.
  void UploadVertices(RenderPrimitive& primitive);
  void UploadPrimitive(RenderPrimitive& primitive);
  // Frees a shared slot at the first release; the others only forget it.
  void Release(RenderPrimitive& primitive);
  void ReleaseDefaultPool();

  void LockIndices(RenderPrimitive& primitive);
  void UnlockIndices(RenderPrimitive& primitive);
  // The primitive's own copy of the indices that it draws.
  static std::span<uint16_t> OwnIndices(const RenderPrimitive& primitive);

  // Nothing is drawn that would read outside the arrays.
  void Draw(platform::Device& device, const platform::DrawState& state, const RenderPrimitive& primitive,
            platform::Topology topology, bool indexed);

 private:
  struct Slot {
    std::unique_ptr<platform::GeometryBuffer> geometry;  // null once the default pool has been dropped
    platform::VertexLayout layout;
    std::vector<uint16_t> indices;  // as on the device, to be locked
    uint32_t generation = 0;
    int capacity = 0;  // in vertices
    int vertexCount = 0;
    bool defaultPool = false;
    bool shared = false;
  };

  bool HoldsSlot(const RenderPrimitive& primitive) const;
  // Null also when its buffers have been dropped.
  Slot* SlotOf(const RenderPrimitive& primitive);
  bool JoinsOpenBatch(const RenderPrimitive& primitive, const platform::VertexLayout& layout) const;
  int CreateSlot(const RenderPrimitive& primitive, const platform::VertexLayout& layout);
  static void WriteIndices(Slot& slot, const RenderPrimitive& primitive, std::span<uint16_t> indices);

  std::vector<Slot> slots_;
  SlotBitSet used_;
  int openBatch_ = kNoSlot;
  uint32_t lastGeneration_ = 0;
  std::vector<uint16_t> lockedCopy_;  // what a primitive without a slot rewrites
};

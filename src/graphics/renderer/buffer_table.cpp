/*
 * Keeps the device buffers of uploaded primitives in numbered slots and draws from them, or from
 * the primitive's own arrays when it has no slot. A primitive remembers its slot's number and
 * generation, and SlotOf turns these back into the slot if they still match. Primitives uploaded
 * one after another can share a slot as a batch, each with its own base vertex and first index.
 * Each slot also keeps its indices in ordinary memory, for growing the device's buffer and for
 * rewriting them between LockIndices and UnlockIndices.
 */
#include "graphics/renderer/buffer_table.h"

#include <algorithm>
#include <utility>

#include "graphics/renderer/vertex_layout.h"

namespace {

std::span<const std::byte> VertexBytes(const RenderPrimitive& primitive, int count, int vertexSize) {
  return {static_cast<const std::byte*>(primitive.vertices), static_cast<size_t>(count) * vertexSize};
}

}  // namespace

// Puts the vertices into the open batch or a new slot. If neither works, the primitive loses its
// upload flag and is drawn from its own arrays.
void BufferTable::UploadVertices(RenderPrimitive& primitive) {
  // Uploading again replaces a buffer that is the primitive's alone.
  if (HoldsSlot(primitive) && !slots_[primitive.slot].shared) Release(primitive);
  // After an upload this counted from the start of the slot's indices, which means nothing in the
  // primitive's own array.
  if (primitive.slot != kNoSlot) primitive.firstIndex = 0;
  primitive.slot = kNoSlot;
  const platform::VertexLayout layout = LayoutOfFormat(primitive.vertexShader ? primitive.vertexShader->format : 0);
  primitive.vertexSize = layout.size;
  if (!(primitive.flags & kPrimitiveUpload)) return;

  primitive.slot = JoinsOpenBatch(primitive, layout) ? openBatch_ : CreateSlot(primitive, layout);
  if (primitive.batchVertexCount > 0) {
    // The batch stays open while more is to come. Three primitives of 100 vertices announce 300,
    // 200 and 100: the first creates the slot, and the third closes the batch. An upload without a
    // batch count leaves an open batch alone.
    openBatch_ = primitive.batchVertexCount > primitive.vertexCount ? primitive.slot : kNoSlot;
  }
  if (primitive.slot == kNoSlot) {
    primitive.flags &= ~kPrimitiveUpload;
    return;
  }
  Slot& slot = slots_[primitive.slot];
  primitive.slotGeneration = slot.generation;
  // Indices go on counting from the primitive's own first vertex, because the device adds this
  // base.
  primitive.baseVertex = slot.vertexCount;
  slot.geometry->Vertices().Write(static_cast<size_t>(slot.vertexCount) * layout.size,
                                  VertexBytes(primitive, primitive.vertexCount, layout.size));
  slot.vertexCount += primitive.vertexCount;
}

void BufferTable::UploadPrimitive(RenderPrimitive& primitive) {
  UploadVertices(primitive);
  Slot* slot = SlotOf(primitive);
  if (!slot) return;
  if (primitive.indices.empty()) {
    primitive.flags &= ~kPrimitiveUpload;
    return;
  }
  const size_t first = slot->indices.size();
  slot->indices.insert(slot->indices.end(), primitive.indices.begin(), primitive.indices.end());
  // Must be set before WriteIndices, which takes the position in the buffer from it.
  primitive.firstIndex = static_cast<int>(first);

  platform::DeviceBuffer& buffer = slot->geometry->Indices();
  if (buffer.Size() < slot->indices.size() * sizeof(uint16_t)) {
    // Makes room for the rest of the batch at once. If 300 indices are announced at the start, the
    // buffer is allocated once for all of them.
    const size_t wanted = std::max(slot->indices.size(), first + std::max(primitive.batchIndexCount, 0));
    if (!buffer.Allocate(wanted * sizeof(uint16_t), primitive.flags & kPrimitiveDynamicIndices)) {
      return Release(primitive);
    }
    // A new buffer lacks what earlier primitives of the batch wrote, so that is restored from the
    // slot's copy.
    buffer.Write(0, std::as_bytes(std::span(slot->indices).first(first)));
  }
  WriteIndices(*slot, primitive, std::span(slot->indices).subspan(first));
}

// Frees the whole slot, even a shared one. Others in it then fail HoldsSlot and draw nothing until
// they are uploaded again. A primitive whose slot was already freed or reused just forgets its
// number, and a second release does nothing.
void BufferTable::Release(RenderPrimitive& primitive) {
  if (primitive.slot == kNoSlot) return;
  if (HoldsSlot(primitive)) {
    slots_[primitive.slot] = {};
    used_.Release(primitive.slot);
    // Otherwise the next primitive of the batch would look for room in a freed slot.
    if (openBatch_ == primitive.slot) openBatch_ = kNoSlot;
  }
  primitive.slot = kNoSlot;
  primitive.firstIndex = primitive.baseVertex = 0;
}

// Drops the buffers but keeps the slots taken. SlotOf then gives null, so nothing is drawn from
// them, while HoldsSlot still lets their primitives release or replace them.
void BufferTable::ReleaseDefaultPool() {
  for (Slot& slot : slots_) {
    if (slot.defaultPool) slot.geometry.reset();
  }
}

void BufferTable::LockIndices(RenderPrimitive& primitive) {
  primitive.lockedIndices = {};
  if (primitive.slot == kNoSlot) {
    const std::span<const uint16_t> own = OwnIndices(primitive);
    // A copy, so that the primitive's indices can still be read in their old order while the new
    // one is written. There is one such copy for the whole table, so the next lock without a slot
    // replaces it.
    lockedCopy_.assign(own.begin(), own.end());
    primitive.lockedIndices = lockedCopy_;
  } else if (Slot* slot = SlotOf(primitive)) {
    if (primitive.firstIndex < 0 || primitive.firstIndex + primitive.indices.size() > slot->indices.size()) return;
    // Points straight into the slot's copy, so it must not be kept across an upload that adds
    // indices there.
    primitive.lockedIndices = std::span(slot->indices).subspan(primitive.firstIndex, primitive.indices.size());
  }
}

void BufferTable::UnlockIndices(RenderPrimitive& primitive) {
  // Emptying the span makes a second unlock, or one after a failed lock, do nothing.
  const std::span<uint16_t> locked = std::exchange(primitive.lockedIndices, {});
  if (locked.empty()) return;
  if (primitive.slot == kNoSlot) {
    const std::span<uint16_t> own = OwnIndices(primitive);
    const size_t triangles = std::max(primitive.triangleCount, 0);
    std::copy_n(locked.begin(), std::min({triangles * 3, locked.size(), own.size()}), own.begin());
    // The primitive's own triangles now lie in the new order, so the faces are numbered afresh.
    // With a slot the own array keeps its order, and so do the numbers.
    for (size_t i = 0; i < primitive.faces.size(); ++i) primitive.faces[i].triangle = static_cast<int>(i);
  } else if (Slot* slot = SlotOf(primitive)) {
    WriteIndices(*slot, primitive, locked);
  }
}

// Without a slot, firstIndex is a place in this array, and one outside it gives an empty span.
// With a slot it belongs to the slot's indices, so the whole array is given.
std::span<uint16_t> BufferTable::OwnIndices(const RenderPrimitive& primitive) {
  if (primitive.slot != kNoSlot) return primitive.indices;
  if (!IsIndexOf(primitive.firstIndex, primitive.indices)) return {};
  return primitive.indices.subspan(primitive.firstIndex);
}

void BufferTable::Draw(platform::Device& device, const platform::DrawState& state, const RenderPrimitive& primitive,
                       platform::Topology topology, bool indexed) {
  const int corners = platform::CornerCount(topology, primitive.triangleCount);
  // Without indices each corner takes a vertex of its own, so 10 separate triangles need 30.
  if (!indexed && corners > primitive.vertexCount) return;

  if (primitive.slot == kNoSlot) {
    const platform::VertexLayout layout = LayoutOfFormat(primitive.vertexShader->format);
    const std::span<const uint16_t> indices = OwnIndices(primitive);
    if (layout.size == 0 || !primitive.vertices || (indexed && !IsIndexOf(corners - 1, indices))) return;
    return device.DrawFromMemory(state, layout,
                                 VertexBytes(primitive, indexed ? primitive.vertexCount : corners, layout.size),
                                 indices.first(indexed ? corners : 0), topology);
  }

  const Slot* slot = SlotOf(primitive);
  // A slot that was freed, reused or stripped of its buffers draws nothing, and neither does a
  // range beyond the vertices written so far.
  if (!slot || primitive.baseVertex + primitive.vertexCount > slot->vertexCount) return;
  if (indexed && (primitive.firstIndex < 0 || !IsIndexOf(primitive.firstIndex + corners - 1, slot->indices))) return;
  platform::DrawRange range{.topology = topology,
                            .cornerCount = corners,
                            .baseVertex = primitive.baseVertex,
                            .highestIndex = primitive.vertexCount - 1};
  if (indexed) range.firstIndex = primitive.firstIndex;
  device.Draw(state, *slot->geometry, slot->layout, range);
}

// The number alone is not enough, since a freed slot can be given to another primitive. The
// generation then differs.
bool BufferTable::HoldsSlot(const RenderPrimitive& primitive) const {
  return used_.IsUsed(primitive.slot) && slots_[primitive.slot].generation == primitive.slotGeneration;
}

BufferTable::Slot* BufferTable::SlotOf(const RenderPrimitive& primitive) {
  return HoldsSlot(primitive) && slots_[primitive.slot].geometry ? &slots_[primitive.slot] : nullptr;
}

// The open slot must have the same layout and enough room left. With 300 places and 250 taken, 60
// vertices go to a new slot.
bool BufferTable::JoinsOpenBatch(const RenderPrimitive& primitive, const platform::VertexLayout& layout) const {
  if (primitive.batchVertexCount <= 0 || openBatch_ == kNoSlot || !primitive.vertices) return false;
  const Slot& slot = slots_[openBatch_];
  return slot.geometry && slot.layout == layout && primitive.vertexCount > 0 &&
         primitive.vertexCount <= slot.capacity - slot.vertexCount;
}

int BufferTable::CreateSlot(const RenderPrimitive& primitive, const platform::VertexLayout& layout) {
  if (!primitive.vertices || primitive.vertexCount <= 0 || layout.size == 0) return kNoSlot;
  const int capacity = std::max(primitive.batchVertexCount, primitive.vertexCount);
  const bool dynamic = primitive.flags & kPrimitiveDynamicVertices;
  auto geometry = std::make_unique<platform::GeometryBuffer>();
  // Allocated before a slot is taken, so a failure here leaves no slot in use. If no slot is free,
  // the buffer goes with its pointer.
  if (!geometry->Vertices().Allocate(static_cast<size_t>(capacity) * layout.size, dynamic)) return kNoSlot;
  const std::optional<int> slot = used_.Acquire();
  if (!slot) return kNoSlot;
  // The generation is a fresh number for each slot created. Room beyond the primitive's own
  // vertices marks the slot as shared, which keeps UploadVertices from releasing it under the
  // others.
  slots_[*slot] = {.geometry = std::move(geometry),
                   .layout = layout,
                   .generation = ++lastGeneration_,
                   .capacity = capacity,
                   .defaultPool = dynamic,
                   .shared = capacity > primitive.vertexCount};
  return *slot;
}

// Corrects the indices in the caller's span too, which lies in the slot's copy, so the copy and
// the device's buffer stay alike.
void BufferTable::WriteIndices(Slot& slot, const RenderPrimitive& primitive, std::span<uint16_t> indices) {
  // The device must never be sent outside the primitive's vertices.
  for (uint16_t& index : indices) {
    if (index >= primitive.vertexCount) index = 0;
  }
  slot.geometry->Indices().Write(primitive.firstIndex * sizeof(uint16_t), std::as_bytes(indices));
}

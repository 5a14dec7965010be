/*
 * Orders transparent drawing at two levels. Primitives are collected with a snapshot of their
 * matrices and their depth in camera space, then sorted from far to near. Just before one is
 * drawn, its triangles can be sorted the same way by rewriting its index buffer.
 */
#include "graphics/renderer/sort_queue.h"

#include <algorithm>
#include <cmath>

#include "graphics/render_primitive.h"
#include "graphics/renderer/buffer_table.h"
#include "graphics/renderer/render_state.h"

namespace {

// Further away than this, the order of a primitive's own faces is not worth the work.
constexpr float kFarLimit = 20000;

// Never NaN, which cannot be sorted.
float DepthOf(const Vector3& point, const Matrix4& worldView) {
  // The z part of the point times the matrix, with the translation in element 14; x and y are not
  // needed.
  const float depth = point.x * worldView[2] + point.y * worldView[6] + point.z * worldView[10] + worldView[14];
  return std::isnan(depth) ? 0 : depth;
}

}  // namespace

void SortQueue::Add(RenderPrimitive& primitive, platform::Topology topology, RenderState& state) {
  const Transforms& matrices = state.Matrices();
  const Matrix4 worldView = MatrixMultiplyAffine(matrices.Top(), matrices.View());
  primitive.depth = DepthOf(primitive.center, worldView);
  // The matrices are copied, but the primitive, lights and material are kept as pointers and must
  // stay alive until the queue is drawn. The entry has its own depth, as adding the primitive
  // again overwrites primitive.depth.
  entries_.push_back({&primitive, topology, state.Lights().Applied(), state.GetMaterial(), matrices.Top(), worldView,
                      primitive.depth, entries_.size()});
}

std::span<const SortQueue::Entry> SortQueue::Sort() {
  // Equal depths keep their order, or they would flicker.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    // std::sort is not stable, so the arrival number settles ties.
    return a.depth != b.depth ? a.depth > b.depth : a.arrival < b.arrival;
  });
  return entries_;
}

void SortTransparentFaces(const SortQueue::Entry& entry, BufferTable& buffers) {
  RenderPrimitive& primitive = *entry.primitive;
  if (entry.depth > kFarLimit || entry.topology != platform::Topology::TriangleList) return;
  const size_t count = std::min<size_t>(primitive.faces.size(), std::max(primitive.triangleCount, 0));
  const std::span<FaceRecord> faces = std::span(primitive.faces).first(count);
  for (FaceRecord& face : faces) face.depth = DepthOf(face.center, entry.worldView);

  const auto deeper = [](const FaceRecord& a, const FaceRecord& b) { return a.depth > b.depth; };
  const bool inOrder = std::is_sorted(faces.begin(), faces.end(), deeper);
  // Faces that are already in order still need their indices written once, until facesSorted says
  // that the buffer follows the face records.
  if (faces.empty() || (inOrder && primitive.facesSorted)) return;
  if (!inOrder) std::sort(faces.begin(), faces.end(), deeper);

  buffers.LockIndices(primitive);
  const std::span<const uint16_t> own = BufferTable::OwnIndices(primitive);
  for (size_t i = 0; i < std::min(count, primitive.lockedIndices.size() / 3); ++i) {
    const auto triangle = static_cast<size_t>(faces[i].triangle);
    // If the deepest face has triangle 5, indices 15 to 17 of the primitive's own list go to
    // places 0 to 2. A negative number becomes huge in the cast and is skipped like any other
    // outside the list.
    if (triangle < own.size() / 3) std::copy_n(&own[triangle * 3], 3, &primitive.lockedIndices[i * 3]);
  }
  buffers.UnlockIndices(primitive);
  primitive.facesSorted = true;
}

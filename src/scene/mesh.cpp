/*
 * Packs, reads and rearranges mesh geometry. A part keeps its vertices as raw bytes whose layout
 * follows from its flags, so the vertex methods must agree on one order of fields. Frames come
 * either one at a time from loose meshes, through AddFrame, or all at once from packed tables,
 * through BuildFrameTables; both leave the existing frames alone when they fail.
 */
#include "scene/mesh.h"

#include <algorithm>

// With texture coordinates and colour the stride is 12 + 8 + 4 = 24, so vertex 2 starts at byte
// 48. Fields the flags leave out keep the defaults of MshVertex.
MshVertex MshMeshPart::GetVertex(int index) const {
  ByteReader in(vertices);
  in.Skip(static_cast<int64_t>(index * MshVertexStride(vertexFlags)));
  MshVertex vertex{.position = in.Read<Vector3>()};
  if (vertexFlags & kMshNormal) vertex.normal = in.Read<Vector3>();
  if (vertexFlags & kMshColor) vertex.color = in.Read<uint32_t>();
  if (vertexFlags & kMshTextureCoordinates) {
    vertex.u = in.Read<float>();
    vertex.v = in.Read<float>();
  }
  return vertex;
}

// The order of the fields must match the reads in GetVertex.
void MshMeshPart::AddVertex(const MshVertex& vertex) {
  AppendValue(vertices, vertex.position);
  if (vertexFlags & kMshNormal) AppendValue(vertices, vertex.normal);
  if (vertexFlags & kMshColor) AppendValue(vertices, vertex.color);
  if (vertexFlags & kMshTextureCoordinates) AppendValue(vertices, std::array{vertex.u, vertex.v});
}

Vector3 MshMeshPart::GetPosition(int index) const { return GetVertex(index).position; }

void MshMeshPart::SetPosition(int index, const Vector3& position) {
  // The position comes first in a vertex, so the start of the vertex is also the place to patch,
  // whatever the flags.
  PatchValue(vertices, index * MshVertexStride(vertexFlags), position);
}

void MshMeshPart::ChangeVertexFlags(uint32_t flags) {
  if (flags == vertexFlags) return;
  MshMeshPart changed{.vertexFlags = flags};
  for (int i = 0; i < VertexCount(); ++i) changed.AddVertex(GetVertex(i));
  // The flags may change only after the loop, because VertexCount and GetVertex work out the old
  // stride from them.
  vertexFlags = flags;
  vertices = std::move(changed.vertices);
}

bool MshLodMesh::AddFrame(const MshMesh& mesh) {
  MshMeshFrame frame{mesh.parts};
  if (!frames.empty()) {
    const std::vector<MshMeshPart>& model = frames.front().parts;
    if (frame.parts.size() < model.size()) return false;
    // Parts beyond the model's count are cut off before the matching starts.
    frame.parts.resize(model.size());
    auto place = frame.parts.begin();
    for (const MshMeshPart& wanted : model) {
      const auto match = std::find_if(place, frame.parts.end(), [&](const MshMeshPart& part) {
        return part.materialIndex == wanted.materialIndex && part.HasNormals() == wanted.HasNormals();
      });
      if (match == frame.parts.end()) return false;
      // Moves the match into place and shifts the skipped parts back by one, keeping their order.
      // Parts that look alike therefore pair up in the order they came: for materials 1, 2, 1 the
      // frame 2, 1a, 1b becomes 1a, 2, 1b.
      std::rotate(place++, match, match + 1);
    }
  }
  // The first mesh that has any lights provides them for all frames.
  if (lightIndices.empty()) lightIndices = mesh.lightIndices;
  frames.push_back(std::move(frame));
  return true;
}

bool MshLodMesh::BuildFrameTables(const MshPackedFrames& packed, int frameCount) {
  const size_t partCount = packed.materialIndices.size();
  if (!frames.empty() || partCount == 0) return true;
  // A matrix mesh ignores the given count: its motion is in the matrices, so it has one frame, or
  // none without face data.
  if (kind == MshMeshKind::MatrixFrames) frameCount = packed.faceCounts.empty() && packed.faceBytes.empty() ? 0 : 1;
  if (std::min(packed.vertexCounts.size(), packed.faceCounts.size()) < partCount * frameCount) return false;

  ByteReader vertexBytes(packed.vertexBytes);
  ByteReader faceBytes(packed.faceBytes);
  std::vector<MshMeshFrame> built(frameCount);
  // The counts run through all parts of a frame before the next frame. With two parts, entry 3 is
  // part 1 of frame 1.
  for (size_t i = 0; i < partCount * frameCount; ++i) {
    MshMeshPart part{packed.materialIndices[i % partCount], packed.partFlags[i % partCount]};
    const auto stride = static_cast<int64_t>(MshVertexStride(part.vertexFlags));
    part.vertices = vertexBytes.ReadArray<uint8_t>(packed.vertexCounts[i] * stride);
    part.faces = faceBytes.ReadArray<MshFace>(packed.faceCounts[i]);
    built[i / partCount].parts.push_back(std::move(part));
  }
  // Bytes beyond what the counts name are left unused, as are all of them when there are no frames.
  if (vertexBytes.Failed() || faceBytes.Failed()) return false;
  frames = std::move(built);
  return true;
}

void MshBounds::Add(const Vector3& point) {
  // Without the flag, the zeros in a new box would count as a point, and a box around (5, 5, 5)
  // alone would reach back to the origin.
  if (empty_) min_ = max_ = point;
  empty_ = false;
  min_ = {std::min(min_.x, point.x), std::min(min_.y, point.y), std::min(min_.z, point.z)};
  max_ = {std::max(max_.x, point.x), std::max(max_.y, point.y), std::max(max_.z, point.z)};
}

void MshBounds::Add(const MshMeshPart& part, const Matrix4& placement) {
  for (int i = 0; i < part.VertexCount(); ++i) Add(part.GetPosition(i) * placement);
}

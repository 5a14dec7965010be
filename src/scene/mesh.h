#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/matrix4.h"

// What a vertex holds besides its position. In memory the order is position, normal, colour, texture coordinates.
constexpr uint32_t kMshTextureCoordinates = 1;
constexpr uint32_t kMshColor = 2;
constexpr uint32_t kMshNormal = 4;
constexpr uint32_t kMshUnlitVertex = kMshTextureCoordinates | kMshColor;
constexpr uint32_t kMshLitVertex = kMshUnlitVertex | kMshNormal;

constexpr size_t kMshMaxMeshLights = 2;

constexpr size_t MshVertexStride(uint32_t flags) {
  return 12 + (flags & kMshTextureCoordinates ? 8 : 0) + (flags & kMshColor ? 4 : 0) + (flags & kMshNormal ? 12 : 0);
}

struct MshVertex {
  Vector3 position;
  Vector3 normal;
  uint32_t color = 0xFFFFFFFF;
  float u = 0;
  float v = 0;

  bool operator==(const MshVertex&) const = default;
};

using MshFace = std::array<uint16_t, 3>;

// Triangles of one material, with their vertices packed as the device takes them.
struct MshMeshPart {
  int materialIndex = 0;
  uint32_t vertexFlags = kMshUnlitVertex;
  std::vector<MshFace> faces;
  Bytes vertices;

  bool HasNormals() const { return vertexFlags & kMshNormal; }
  int VertexCount() const { return static_cast<int>(vertices.size() / MshVertexStride(vertexFlags)); }
  MshVertex GetVertex(int index) const;
  void AddVertex(const MshVertex& vertex);
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, const Vector3& position);
  // Packs the vertices anew; what they did not hold gets its default.
  void ChangeVertexFlags(uint32_t flags);

  bool operator==(const MshMeshPart&) const = default;
};

// A mesh outside any object. A scene without objects makes its objects out of these.
struct MshMesh {
  std::string name;
  std::vector<MshMeshPart> parts;
  std::vector<int> lightIndices;
  Vector3 position;
  Vector3 boxMin;
  Vector3 boxMax;

  bool operator==(const MshMesh&) const = default;
};

struct MshMeshFrame {
  std::vector<MshMeshPart> parts;

  bool operator==(const MshMeshFrame&) const = default;
};

// The geometry of a level's mesh as a file holds it: frame after frame, and within a frame part after part.
struct MshPackedFrames {
  std::vector<int> materialIndices;
  std::vector<uint32_t> partFlags;
  std::vector<int> vertexCounts;
  std::vector<int> faceCounts;
  ByteView vertexBytes;
  ByteView faceBytes;
};

enum class MshMeshKind { VertexFrames = 1, MatrixFrames };

struct MshLodMesh {
  std::string name;
  std::vector<int> lightIndices;
  MshMeshKind kind = MshMeshKind::VertexFrames;
  // Every frame has the same materials and vertex flags in the same order. A matrix mesh has one frame only.
  std::vector<MshMeshFrame> frames;
  std::vector<Matrix4> matrices;

  int FrameCount() const {
    return static_cast<int>(kind == MshMeshKind::MatrixFrames ? matrices.size() : frames.size());
  }
  // Refuses a mesh whose parts are not those of the first frame, in some order.
  bool AddFrame(const MshMesh& mesh);
  // Cuts the geometry into frames, unless it has some already. False when the counts name more bytes than there are.
  [[nodiscard]] bool BuildFrameTables(const MshPackedFrames& packed, int frameCount);

  bool operator==(const MshLodMesh&) const = default;
};

// One level of detail of an object.
struct MshLod {
  std::vector<MshLodMesh> meshes;
  float levelValue = 0;
  // One for each frame of the animation; the first places the level.
  std::vector<Vector3> origins;
  Vector3 boxMin;
  Vector3 boxMax;
  float framesPerSecond = 0;

  Vector3 Origin() const { return origins.empty() ? Vector3() : origins.front(); }

  bool operator==(const MshLod&) const = default;
};

// Visits each part of each frame of each mesh; the level may be const or not.
template <typename Lod, typename Visit>
void ForEachPart(Lod& lod, const Visit& visit) {
  for (auto& mesh : lod.meshes) {
    for (auto& frame : mesh.frames) {
      for (auto& part : frame.parts) visit(part);
    }
  }
}

// The smallest box around some points, and zeros for none.
class MshBounds {
 public:
  void Add(const Vector3& point);
  void Add(const MshMeshPart& part, const Matrix4& placement = kIdentityMatrix);

  const Vector3& Min() const { return min_; }
  const Vector3& Max() const { return max_; }
  Vector3 Centre() const { return (min_ + max_) * 0.5f; }

 private:
  bool empty_ = true;
  Vector3 min_;
  Vector3 max_;
};

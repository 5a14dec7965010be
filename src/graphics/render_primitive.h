#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/texture_desc.h"
#include "graphics/vertex_format.h"

// How vertices are read and transformed. Fixed function needs only the format: {.format = ScreenVertex::kFormat}.
struct VertexShaderDesc {
  void Init() { *this = {}; }

  bool fixedFunction = true;
  uint32_t handle = 0;
  uint32_t format = 0;
  std::string fileName;
  // The constants that the renderer keeps up to date for the shader.
  bool wantsWorldViewProjection = false;  // 0 to 3, transposed
  bool wantsViewDirection = false;        // 4: (0, 0, -1, 0)
  bool wantsInverseWorld = false;         // 5 to 8
  bool wantsCommonNumbers = false;        // 9: (0, 0.5, 1, -1)
  bool wantsWorld = false;                // 11 to 14, transposed
};

constexpr uint32_t kPrimitiveUpload = 0x1;  // without it, every draw reads the primitive's own arrays
constexpr uint32_t kPrimitiveDynamicVertices = 0x2;
constexpr uint32_t kPrimitiveDynamicIndices = 0x4;
constexpr uint32_t kPrimitiveWriteOnly = 0x8;
constexpr uint32_t kPrimitiveTransparent = 0x10;

// One triangle of a transparent primitive.
struct FaceRecord {
  Vector3 center;
  float depth = -1;
  int triangle = 0;
};

// One drawable piece of geometry. The arrays stay the owner's.
struct RenderPrimitive {
  void SetTriangleCount(int count) { triangleCount = count; }

  template <typename Vertices>
  void SetVertices(const Vertices& all) {
    vertices = std::data(all);
    vertexCount = static_cast<int>(std::size(all));
  }

  const VertexShaderDesc* vertexShader = nullptr;
  uint32_t flags = 0;
  int triangleCount = 0;
  const void* vertices = nullptr;
  int vertexCount = 0;
  std::span<uint16_t> indices;  // sorting reorders them, unless they were uploaded
  int firstIndex = 0;           // in `indices`; after an upload, in the device's buffer
  bool normalizeNormals = false;

  // To share device buffers with the primitives uploaded next: how much is still to come, this one's included.
  int batchVertexCount = 0;
  int batchIndexCount = 0;

  // For drawing back to front. Without faces the primitive is sorted as a whole.
  std::vector<FaceRecord> faces;
  Vector3 center;
  float depth = 0;
  bool facesSorted = false;

  // The renderer's.
  int slot = kNoSlot;
  uint32_t slotGeneration = 0;  // tells the slot from a later use of its number
  int vertexSize = 0;
  int baseVertex = 0;
  std::span<uint16_t> lockedIndices;  // to be rewritten between LockIndices and UnlockIndices
};

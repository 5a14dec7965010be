#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/device/draw_state.h"
#include "platform/device/gl_name.h"

namespace platform {

// Where a vertex holds what, in bytes. The position comes first, so 0 says that a part is missing.
struct VertexLayout {
  uint8_t size = 0;
  bool preTransformed = false;  // the position is x and y in pixels, depth, and 1 / w
  uint8_t normalOffset = 0;
  uint8_t diffuseOffset = 0;
  std::array<uint8_t, kStageCount> coordinateOffsets = {};
  std::array<uint8_t, kStageCount> coordinateCounts = {};

  bool operator==(const VertexLayout&) const = default;
};

// One block of the device's memory. It must not outlive the device.
class DeviceBuffer {
 public:
  // Drops what it held. False when there is no memory for it.
  [[nodiscard]] bool Allocate(size_t size, bool dynamic);
  size_t Size() const { return size_; }

  void Write(size_t offset, std::span<const std::byte> bytes);
  // Uses the buffer as a ring, for data that is drawn once. Gives the place of the first item, counted in items.
  int Stream(std::span<const std::byte> bytes, size_t itemSize);

  const GlName& Name() const { return name_; }

 private:
  GlName name_{GlKind::Buffer};
  size_t size_ = 0;
  size_t streamEnd_ = 0;
};

// Vertices with their 16-bit indices.
class GeometryBuffer {
 public:
  DeviceBuffer& Vertices() { return vertices_; }
  DeviceBuffer& Indices() { return indices_; }

  // `bound` is the serial of the one that was bound last.
  void Bind(const VertexLayout& layout, uint64_t& bound);

 private:
  DeviceBuffer vertices_;
  DeviceBuffer indices_;
  GlName array_{GlKind::VertexArray};
  VertexLayout layout_;
};

// The inputs of a vertex shader.
enum class Attribute { Position, Normal, Diffuse, Coordinates0, Coordinates1 };

}  // namespace platform

#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/device/adapter.h"
#include "platform/device/back_buffer.h"
#include "platform/device/draw_state.h"
#include "platform/device/geometry_buffer.h"
#include "platform/device/program_cache.h"
#include "platform/device/state_cache.h"

namespace platform {

class Window;

enum class Topology { TriangleList, TriangleStrip };

constexpr int CornerCount(Topology topology, int triangles) {
  return topology == Topology::TriangleList ? triangles * 3 : triangles + 2;
}

struct DrawRange {
  Topology topology = Topology::TriangleList;
  int cornerCount = 0;
  std::optional<int> firstIndex;  // nothing: the vertices are drawn in order
  int baseVertex = 0;
  // The bounds of the indices.
  int lowestIndex = 0;
  int highestIndex = 0;
};

// Draws with OpenGL into a back buffer, and shows that in a window, which must outlive it. Main thread only.
class Device {
 public:
  explicit Device(Window& window);

  // Makes the back buffer anew, and fits the window to it. Nothing may be drawn until this has succeeded.
  [[nodiscard]] bool SetMode(Size size, bool fullScreen, int samples);
  // Needed before any other call when another window may have been drawn to since.
  void MakeCurrent();

  const Adapter& GetAdapter() const { return adapter_; }
  ProgramCache& Programs() { return programs_; }
  Size BackBufferSize() const { return backBuffer_->GetSize(); }

  // A texture, which has no depth buffer, or null for the back buffer.
  void SetTarget(const Texture* texture);
  // The whole target, whatever the viewport.
  void Clear(std::optional<uint32_t> color, std::optional<float> depth);

  void Draw(const DrawState& state, GeometryBuffer& geometry, const VertexLayout& layout, const DrawRange& range);
  // Nothing is drawn when an index lies outside the vertices. Without indices, the vertices are drawn in order.
  void DrawFromMemory(const DrawState& state, const VertexLayout& layout, std::span<const std::byte> vertices,
                      std::span<const uint16_t> indices, Topology topology);
  // Puts vertices through the transform and throws them away, to time it.
  void TransformOnly(const DrawState& state, GeometryBuffer& geometry, const VertexLayout& layout, int vertexCount);

  void Present();
  // Top row first, opaque.
  std::vector<uint32_t> ReadBackBuffer();

 private:
  void Apply(const DrawState& state, GeometryBuffer& geometry, const VertexLayout& layout);
  void BindTarget();

  Window& window_;
  Adapter adapter_;
  StateCache cache_;
  ProgramCache programs_;
  std::unique_ptr<BackBuffer> backBuffer_;
  GlName textureTarget_{GlKind::Framebuffer};
  bool drawingToTexture_ = false;
  GeometryBuffer stream_;
  uint64_t boundGeometry_ = 0;
};

}  // namespace platform

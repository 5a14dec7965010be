/*
 * Carries out draws described by a DrawState. Draw hands the state to Apply, which sets what
 * differs through the caches, picks a program and binds the geometry; DrawFromMemory first copies
 * its arrays into a streaming buffer and then goes the same way. SetMode must succeed before
 * anything else touches the back buffer. Operations that bind other framebuffers end with
 * BindTarget, which relies on drawingToTexture_ to find the current target again.
 */
#include "platform/device/device.h"

#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <bit>
#include <tuple>
#include <utility>

#include "platform/window/native_window.h"
#include "platform/window/window.h"

namespace platform {
namespace {

constexpr Float4x4 kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// From pixels of the target to the viewport's clip space.
Float4x4 ScreenTransform(const ViewportState& viewport) {
  // Clip space is 2 wide. In a viewport at x = 0 that is 640 wide, pixel 0 lands at -1, pixel 320
  // at 0 and pixel 640 at 1; y runs the other way, from 1 at the top to -1.
  const float scaleX = 2 / static_cast<float>(viewport.width);
  const float scaleY = 2 / static_cast<float>(viewport.height);
  const float depthRange = viewport.maxDepth - viewport.minDepth;
  Float4x4 matrix = kIdentity;
  matrix[0] = scaleX;
  matrix[5] = -scaleY;
  // Undoes the viewport's depth range, so that minDepth goes to 0 and maxDepth to 1. An empty
  // range would divide by zero, so depth then passes unchanged.
  matrix[10] = depthRange > 0 ? 1 / depthRange : 1;
  matrix[12] = -1 - static_cast<float>(viewport.x) * scaleX;
  matrix[13] = 1 + static_cast<float>(viewport.y) * scaleY;
  matrix[14] = depthRange > 0 ? -viewport.minDepth / depthRange : 0;
  return matrix;
}

// Appends the step from our clip space to OpenGL's: y down, so that the top row comes first in memory; half a pixel
// on, so that pixel centres fall on whole numbers; and depth from -1 to 1.
Float4x4 ToOpenGlClip(Float4x4 matrix, const ViewportState& viewport) {
  for (int row = 0; row < 16; row += 4) {
    // With row vectors, each fourth element feeds w. Adding a share of w moves the point by a
    // fixed distance after the division by w: 1 / width is half a pixel, as a pixel is 2 / width.
    const float w = matrix[row + 3];
    matrix[row] += w / static_cast<float>(viewport.width);
    matrix[row + 1] = w / static_cast<float>(viewport.height) - matrix[row + 1];
    // After the division, depth 0 becomes -1 and depth 1 stays 1.
    matrix[row + 2] = 2 * matrix[row + 2] - w;
  }
  return matrix;
}

Float4x4 ClipTransform(const DrawState& state, const VertexLayout& layout) {
  // A vertex shader puts out clip space itself, so only the last step is left to do.
  if (state.vertexShader != 0) return ToOpenGlClip(kIdentity, state.viewport);
  return ToOpenGlClip(layout.preTransformed ? ScreenTransform(state.viewport) : state.worldViewProjection,
                      state.viewport);
}

// The lowest and highest index: 5, 3, 9 gives 3 and 9. An empty span would give 65535 and 0, so
// the caller rules it out.
std::pair<int, int> IndexBounds(std::span<const uint16_t> indices) {
  // In blocks of a fixed size, which the compiler does in one step each.
  constexpr size_t kBlock = 16;
  std::array<uint16_t, kBlock> lowest;
  std::array<uint16_t, kBlock> highest = {};
  lowest.fill(UINT16_MAX);
  const auto take = [&](size_t lane, uint16_t index) {
    lowest[lane] = std::min(lowest[lane], index);
    highest[lane] = std::max(highest[lane], index);
  };
  for (; indices.size() >= kBlock; indices = indices.subspan(kBlock)) {
    for (size_t lane = 0; lane < kBlock; ++lane) take(lane, indices[lane]);
  }
  // The remainder all goes to lane 0. Lanes that were never used still hold 65535 and 0, which
  // cannot win against a real index.
  for (uint16_t index : indices) take(0, index);
  return {*std::min_element(lowest.begin(), lowest.end()), *std::max_element(highest.begin(), highest.end())};
}

// The software driver allocates and frees megabytes for each frame. Were they handed back to the system every time,
// faulting them in again would take as long as the drawing.
void KeepFreedMemory() {
  // Up to 256 MiB of free memory stays at the top of the heap, and only blocks of 32 MiB or more
  // are mapped on their own, to be unmapped when freed.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

}  // namespace

Device::Device(Window& window)
    : window_(window), adapter_(DescribeAdapter(window.Native())), cache_(adapter_.anisotropy) {
  if (adapter_.software) KeepFreedMemory();
}

bool Device::SetMode(Size size, bool fullScreen, int samples) {
  if (std::min(size.width, size.height) < 1 || std::max(size.width, size.height) > adapter_.maxTextureSize) {
    return false;
  }
  MakeCurrent();
  // Built beside the old one, which stays in use if the driver turns this size or sample count
  // down.
  auto fresh = std::make_unique<BackBuffer>(size, samples);
  const bool complete = fresh->IsComplete();
  if (complete) {
    backBuffer_ = std::move(fresh);
    window_.SetMode(size, fullScreen);
    window_.Native().SetVerticalSync(fullScreen);
    SetTarget(nullptr);
    Clear(0, 1);
  } else if (backBuffer_) {
    // Making and checking the new buffer left its framebuffer bound. On a first call that fails
    // there is no earlier target to return to.
    BindTarget();
  }
  return complete;
}

void Device::MakeCurrent() { window_.Native().MakeCurrent(); }

void Device::SetTarget(const Texture* texture) {
  glBindFramebuffer(GL_FRAMEBUFFER, textureTarget_.Get());
  // Null attaches texture 0, which lets go of the previous texture.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture ? texture->Name().Get() : 0, 0);
  drawingToTexture_ = texture != nullptr;
  BindTarget();
}

void Device::BindTarget() {
  glBindFramebuffer(GL_FRAMEBUFFER, (drawingToTexture_ ? textureTarget_ : backBuffer_->Framebuffer()).Get());
}

void Device::Clear(std::optional<uint32_t> color, std::optional<float> depth) {
  if (color) {
    const Float4 channels = ToFloat4(*color);
    glClearColor(channels[0], channels[1], channels[2], channels[3]);
  }
  if (depth) {
    // OpenGL clears depth only while depth writes are on. Going through the cache keeps its record
    // in step with the real state.
    cache_.SetDepth({.test = true, .write = true});
    glClearDepth(*depth);
  }
  glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

void Device::Apply(const DrawState& state, GeometryBuffer& geometry, const VertexLayout& layout) {
  cache_.SetRaster(state.raster);
  cache_.SetViewport(state.viewport);
  const ProgramKey key = MakeProgramKey(state, layout);
  for (int i = 0; i < kStageCount; ++i) {
    // The stage's texture pointer is followed only when the key says that there is a texture.
    if (key.stages[i].texture == TextureKind::None) continue;
    cache_.SetTexture(i, *state.stages[i].texture, state.stages[i].sampling);
  }
  programs_.Use(key).Update(state, ClipTransform(state, layout));
  geometry.Bind(layout, boundGeometry_);
}

void Device::Draw(const DrawState& state, GeometryBuffer& geometry, const VertexLayout& layout,
                  const DrawRange& range) {
  // An empty viewport shows nothing, and its size is a divisor in the clip transform.
  if (state.viewport.width <= 0 || state.viewport.height <= 0) return;
  Apply(state, geometry, layout);
  const GLenum mode = range.topology == Topology::TriangleList ? GL_TRIANGLES : GL_TRIANGLE_STRIP;
  if (!range.firstIndex) return glDrawArrays(mode, range.baseVertex, range.cornerCount);
  // The index buffer is bound, so the pointer is an offset in bytes: first index 6 becomes 12. The
  // bounds are those of the indices before baseVertex is added.
  glDrawRangeElementsBaseVertex(mode, range.lowestIndex, range.highestIndex, range.cornerCount, GL_UNSIGNED_SHORT,
                                std::bit_cast<const void*>(*range.firstIndex * sizeof(uint16_t)), range.baseVertex);
}

void Device::DrawFromMemory(const DrawState& state, const VertexLayout& layout, std::span<const std::byte> vertices,
                            std::span<const uint16_t> indices, Topology topology) {
  const int vertexCount = static_cast<int>(vertices.size() / layout.size);
  // Without indices these bounds take in every vertex, so the copy below covers the whole array.
  DrawRange range{.topology = topology, .cornerCount = vertexCount, .highestIndex = vertexCount - 1};
  if (!indices.empty()) {
    std::tie(range.lowestIndex, range.highestIndex) = IndexBounds(indices);
    // Checked before anything is copied, as the subspan below must stay inside the array.
    if (range.highestIndex >= vertexCount) return;
    range.cornerCount = static_cast<int>(indices.size());
    range.firstIndex = stream_.Indices().Stream(std::as_bytes(indices), sizeof(uint16_t));
  }
  // Only the vertices in use are copied, since several primitives may share one array.
  const size_t size = layout.size;
  const auto used = vertices.subspan(range.lowestIndex * size, (range.highestIndex - range.lowestIndex + 1) * size);
  // The indices still count from the start of the caller's array. If 10 is the lowest and its
  // vertex lands at 100, the base is 90, and index 10 finds 100 again.
  range.baseVertex = stream_.Vertices().Stream(used, size) - range.lowestIndex;
  Draw(state, stream_, layout, range);
}

void Device::TransformOnly(const DrawState& state, GeometryBuffer& geometry, const VertexLayout& layout,
                           int vertexCount) {
  Apply(state, geometry, layout);
  // Primitives are dropped before they become pixels, so only the vertex work is left.
  glEnable(GL_RASTERIZER_DISCARD);
  glDrawArrays(GL_TRIANGLES, 0, vertexCount);
  glDisable(GL_RASTERIZER_DISCARD);
  // Waits until the work is done; otherwise the caller would time little more than its submission.
  glFinish();
}

void Device::Present() {
  backBuffer_->CopyToWindow(window_.Native().DrawableSize());
  window_.Native().Swap();
  // The copy left the window's framebuffer bound, and the next draw belongs in the current target.
  BindTarget();
}

std::vector<uint32_t> Device::ReadBackBuffer() {
  std::vector<uint32_t> pixels = backBuffer_->Read();
  BindTarget();
  return pixels;
}

}  // namespace platform

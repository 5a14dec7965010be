/*
 * Keeps vertices and indices in OpenGL buffers and tells a vertex array how to read them. Write
 * fills a place in storage that Allocate has made, while Stream appends data for one draw, grows
 * the buffer itself when needed and starts over when the room runs out. Bind makes the vertex
 * array current and describes the attributes again only when the layout has changed.
 */
#include "platform/device/geometry_buffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {
namespace {

// No draw reads this binding, so work on a buffer leaves the vertex array as it is.
constexpr GLenum kEditing = GL_COPY_WRITE_BUFFER;
constexpr size_t kSmallestRing = 256 << 10;

// Types other than float are normalized, so a colour byte of 255 arrives as 1.0. A part that is
// switched off reads as one constant value for all vertices.
void SetAttribute(Attribute attribute, GLint count, GLenum type, int stride, uintptr_t offset) {
  const auto index = static_cast<GLuint>(attribute);
  if (offset == 0 && attribute != Attribute::Position) return glDisableVertexAttribArray(index);
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, type, type != GL_FLOAT, stride, std::bit_cast<const void*>(offset));
}

}  // namespace

bool DeviceBuffer::Allocate(size_t size, bool dynamic) {
  glBindBuffer(kEditing, name_.Get());
  glBufferData(kEditing, static_cast<GLsizeiptr>(size), nullptr, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  size_ = glGetError() == GL_OUT_OF_MEMORY ? 0 : size;
  streamEnd_ = 0;
  return size_ == size;
}

void DeviceBuffer::Write(size_t offset, std::span<const std::byte> bytes) {
  glBindBuffer(kEditing, name_.Get());
  glBufferSubData(kEditing, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes.size()), bytes.data());
}

int DeviceBuffer::Stream(std::span<const std::byte> bytes, size_t itemSize) {
  // Grows to a power of two and at least 256 KiB: 300000 bytes make a ring of 524288.
  if (bytes.size() > size_ && !Allocate(std::max(std::bit_ceil(bytes.size()), kSmallestRing), true)) return 0;
  // Rounds up to a whole item, because the result is counted in items: with 1000 bytes used and
  // items of 32, first is 1031 / 32 = 32, which is byte 1024.
  size_t first = (streamEnd_ + itemSize - 1) / itemSize;
  // Ahead of the end nothing is in use; on coming round, the driver keeps the old bytes for the draws under way.
  GLbitfield access = GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
  if (first * itemSize + bytes.size() > size_) {
    first = 0;
    access = GL_MAP_INVALIDATE_BUFFER_BIT;
  }
  streamEnd_ = first * itemSize + bytes.size();

  glBindBuffer(kEditing, name_.Get());
  if (void* mapped = glMapBufferRange(kEditing, static_cast<GLintptr>(first * itemSize),
                                      static_cast<GLsizeiptr>(bytes.size()), GL_MAP_WRITE_BIT | access)) {
    std::memcpy(mapped, bytes.data(), bytes.size());
    glUnmapBuffer(kEditing);
  }
  return static_cast<int>(first);
}

void GeometryBuffer::Bind(const VertexLayout& layout, uint64_t& bound) {
  if (bound != array_.Serial()) glBindVertexArray(array_.Get());
  bound = array_.Serial();
  // The array refers to the buffers by name, and Allocate keeps the name, so new storage needs no
  // new description.
  if (layout == layout_) return;

  layout_ = layout;
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name().Get());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Name().Get());
  SetAttribute(Attribute::Position, layout.preTransformed ? 4 : 3, GL_FLOAT, layout.size, 0);
  SetAttribute(Attribute::Normal, 3, GL_FLOAT, layout.size, layout.normalOffset);
  SetAttribute(Attribute::Diffuse, GL_BGRA, GL_UNSIGNED_BYTE, layout.size, layout.diffuseOffset);
  SetAttribute(Attribute::Coordinates0, layout.coordinateCounts[0], GL_FLOAT, layout.size, layout.coordinateOffsets[0]);
  SetAttribute(Attribute::Coordinates1, layout.coordinateCounts[1], GL_FLOAT, layout.size, layout.coordinateOffsets[1]);
}

}  // namespace platform

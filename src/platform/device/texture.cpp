/*
 * Allocates storage for each face and level up front, then fills or reads it through the editing
 * unit. The constructor, Write and Read bind there first, because the GL calls that follow act on
 * what the active unit has bound. The texture stays bound there afterwards.
 */
#include "platform/device/texture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/device/draw_state.h"

namespace platform {
namespace {

// No draw samples this unit, so work on a texture leaves the stages as they are.
constexpr int kEditingUnit = kStageCount;

}  // namespace

Texture::Texture(const TextureShape& shape) : shape_(shape) {
  Bind(kEditingUnit);
  for (int face = 0; face < (shape_.cube ? kCubeFaceCount : 1); ++face) {
    for (int level = 0; level < shape_.levelCount; ++level) {
      const Size size = LevelSize(level);
      glTexImage2D(FaceTarget(face), level, shape_.hasAlpha ? GL_RGBA : GL_RGB, size.width, size.height, 0, GL_BGRA,
                   GL_UNSIGNED_BYTE, nullptr);
    }
  }
  // GL's default maximum level is 1000, which would leave a texture with a short chain incomplete.
  glTexParameteri(shape_.cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, shape_.levelCount - 1);
}

Size Texture::LevelSize(int level) const {
  // Each side halves and stops at 1: 8 by 2 gives 4 by 1, then 2 by 1.
  return {std::max(shape_.size.width >> level, 1), std::max(shape_.size.height >> level, 1)};
}

void Texture::Write(int face, int level, std::span<const uint32_t> pixels) {
  const Size size = LevelSize(level);
  // GL reads a whole level from the pointer, whatever the span's length.
  if (pixels.size() != size.Area()) return;
  Bind(kEditingUnit);
  glTexSubImage2D(FaceTarget(face), level, 0, 0, size.width, size.height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
}

std::vector<uint32_t> Texture::Read() const {
  std::vector<uint32_t> pixels(shape_.size.Area());
  Bind(kEditingUnit);
  glGetTexImage(FaceTarget(0), 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

void Texture::Bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(shape_.cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, name_.Get());
}

uint32_t Texture::FaceTarget(int face) const {
  return shape_.cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
}

}  // namespace platform

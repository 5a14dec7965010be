#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/device/gl_name.h"
#include "platform/window/geometry.h"

namespace platform {

constexpr int kCubeFaceCount = 6;

struct TextureShape {
  Size size;
  int levelCount = 1;
  bool cube = false;
  bool hasAlpha = true;
};

// Pixels are 0xAARRGGBB, row 0 first. It must not outlive the device.
class Texture {
 public:
  // What it holds is not defined until it is written.
  explicit Texture(const TextureShape& shape);

  const TextureShape& Shape() const { return shape_; }
  Size LevelSize(int level) const;

  // Takes exactly one level's pixels. The faces of a cube are +x, -x, +y, -y, +z, -z.
  void Write(int face, int level, std::span<const uint32_t> pixels);
  // The first level of a flat texture.
  std::vector<uint32_t> Read() const;

  // Off while only the first level is kept up to date.
  void SetMipMapped(bool on) { mipMapped_ = on; }
  bool IsMipMapped() const { return mipMapped_ && shape_.levelCount > 1; }

  const GlName& Name() const { return name_; }
  void Bind(int unit) const;

 private:
  uint32_t FaceTarget(int face) const;

  GlName name_{GlKind::Texture};
  TextureShape shape_;
  bool mipMapped_ = true;
};

}  // namespace platform

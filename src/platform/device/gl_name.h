#pragma once

#include <cstdint>

namespace platform {

enum class GlKind { Buffer, VertexArray, Texture, Sampler, Framebuffer, Renderbuffer, Program };

// Owns one OpenGL object of the current context.
class GlName {
 public:
  explicit GlName(GlKind kind);
  ~GlName();
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;

  uint32_t Get() const { return name_; }
  // OpenGL hands a name out again once it is free; this number is never repeated, and never 0.
  uint64_t Serial() const { return serial_; }

 private:
  GlKind kind_;
  uint32_t name_ = 0;
  uint64_t serial_;
};

}  // namespace platform

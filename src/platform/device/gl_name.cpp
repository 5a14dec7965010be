/*
 * Makes one OpenGL object of the given kind on construction and deletes it on destruction, so the
 * context must be current for both.
 */
#include "platform/device/gl_name.h"

#include <epoxy/gl.h>

namespace platform {

GlName::GlName(GlKind kind) : kind_(kind) {
  // One counter serves all kinds, and counting up before use makes the first serial 1, which
  // leaves 0 free.
  static uint64_t lastSerial = 0;
  serial_ = ++lastSerial;
  switch (kind_) {
    case GlKind::Buffer: glGenBuffers(1, &name_); break;
    case GlKind::VertexArray: glGenVertexArrays(1, &name_); break;
    case GlKind::Texture: glGenTextures(1, &name_); break;
    case GlKind::Sampler: glGenSamplers(1, &name_); break;
    case GlKind::Framebuffer: glGenFramebuffers(1, &name_); break;
    case GlKind::Renderbuffer: glGenRenderbuffers(1, &name_); break;
    // OpenGL makes programs one at a time and returns the name, so there is no array form as for
    // the others.
    case GlKind::Program: name_ = glCreateProgram(); break;
  }
}

GlName::~GlName() {
  switch (kind_) {
    case GlKind::Buffer: glDeleteBuffers(1, &name_); break;
    case GlKind::VertexArray: glDeleteVertexArrays(1, &name_); break;
    case GlKind::Texture: glDeleteTextures(1, &name_); break;
    case GlKind::Sampler: glDeleteSamplers(1, &name_); break;
    case GlKind::Framebuffer: glDeleteFramebuffers(1, &name_); break;
    case GlKind::Renderbuffer: glDeleteRenderbuffers(1, &name_); break;
    case GlKind::Program: glDeleteProgram(name_); break;
  }
}

}  // namespace platform

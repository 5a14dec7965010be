#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/device/gl_name.h"
#include "platform/device/texture.h"
#include "platform/window/geometry.h"

namespace platform {

// The picture being drawn, top row first, with 24 bits of depth. Its operations leave the bound framebuffers changed.
class BackBuffer {
 public:
  // 0 samples: no multisampling.
  BackBuffer(Size size, int samples);

  bool IsComplete() const;
  Size GetSize() const { return color_.Shape().size; }
  const GlName& Framebuffer() const { return multisampled_ ? multisampled_->framebuffer : framebuffer_; }

  // As large as fits, keeping its shape, between black bars.
  void CopyToWindow(Size window);
  std::vector<uint32_t> Read();

 private:
  struct Multisampled {
    Multisampled() : framebuffer(GlKind::Framebuffer), color(GlKind::Renderbuffer) {}

    GlName framebuffer;
    GlName color;
  };

  void Resolve();

  Texture color_;
  GlName depth_{GlKind::Renderbuffer};
  GlName framebuffer_{GlKind::Framebuffer};
  std::optional<Multisampled> multisampled_;
};

}  // namespace platform

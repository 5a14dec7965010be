/*
 * Keeps the picture in a texture, and with multisampling draws into a second framebuffer whose
 * samples are first averaged into that texture. Resolve does this step, and both CopyToWindow and
 * Read start with it, so they see what was drawn last.
 */
#include "platform/device/back_buffer.h"

#include <epoxy/gl.h>

namespace platform {
namespace {

// Attaches to whichever framebuffer is bound, so the caller binds it first. With 0 samples the
// storage is an ordinary one.
void AttachStorage(const GlName& storage, GLenum attachment, GLenum format, Size size, int samples) {
  glBindRenderbuffer(GL_RENDERBUFFER, storage.Get());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.width, size.height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, storage.Get());
}

}  // namespace

BackBuffer::BackBuffer(Size size, int samples) : color_({.size = size}) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.Name().Get(), 0);
  if (samples > 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.emplace().framebuffer.Get());
    AttachStorage(multisampled_->color, GL_COLOR_ATTACHMENT0, GL_RGBA8, size, samples);
  }
  // Goes to the framebuffer that was bound last, the one that is drawn into. Its sample count must
  // match the colour's, or the framebuffer is incomplete.
  AttachStorage(depth_, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, samples);
}

bool BackBuffer::IsComplete() const {
  glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer().Get());
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void BackBuffer::CopyToWindow(Size window) {
  // A multisampled framebuffer cannot be scaled by a blit, so the samples are merged at full size
  // first.
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.Get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const Size size = GetSize();
  const Rect shown = FitInside(size, window);
  const Size shownSize = {shown.width, shown.height};
  // A 640 by 480 picture in a 1920 by 1080 window grows to 1440 by 1080, which leaves 480 columns
  // to be cleared for the bars.
  if (shownSize != window) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // OpenGL counts the window's rows from the bottom.
  glBlitFramebuffer(0, 0, size.width, size.height, shown.x, shown.y + shown.height, shown.x + shown.width, shown.y,
                    GL_COLOR_BUFFER_BIT, shownSize == size ? GL_NEAREST : GL_LINEAR);
}

std::vector<uint32_t> BackBuffer::Read() {
  Resolve();
  std::vector<uint32_t> pixels = color_.Read();
  // What blending left in the alpha channel never reaches the screen.
  for (uint32_t& pixel : pixels) pixel |= 0xFF000000;
  return pixels;
}

void BackBuffer::Resolve() {
  if (!multisampled_) return;
  const Size size = GetSize();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_->framebuffer.Get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_.Get());
  glBlitFramebuffer(0, 0, size.width, size.height, 0, 0, size.width, size.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace platform

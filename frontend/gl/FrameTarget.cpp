/*
 * Owns a framebuffer with a colour texture and a depth/stencil renderbuffer, made on demand by
 * Ensure. Call Ensure and check its result before Bind, ReadPixels or BlitToScreen, which use the
 * current names and size as they are. The GL context must be current for each of these and for the
 * destructor.
 */
#include "frontend/gl/FrameTarget.h"

namespace frontend {

FrameTarget::~FrameTarget() { Release(); }

void FrameTarget::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroing the names and the size returns the object to its initial state, so Release can run
  // again and Ensure will allocate afresh.
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool FrameTarget::Ensure(int width, int height) {
  // An empty size, as from a minimised window, is refused before Release, so the previous frame
  // stays readable.
  if (width < 1 || height < 1) return false;
  if (fbo_ && width == width_ && height == height_) return true;
  Release();
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minification filter expects mipmaps; with only level 0 present the texture would
  // be incomplete when sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A refused framebuffer is freed at once, leaving size 0, so the next call tries again.
  if (!complete) {
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void FrameTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // The viewport is not part of the framebuffer binding, so it has to be set to this target's size
  // as well.
  glViewport(0, 0, width_, height_);
}

std::vector<uint8_t> FrameTarget::ReadPixels() const {
  std::vector<uint8_t> rgba(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  // Size 0, before any successful Ensure, gives an empty vector and no GL calls.
  if (rgba.empty()) return rgba;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return rgba;
}

void FrameTarget::BlitToScreen(int screenWidth, int screenHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Stretches when the sizes differ. Linear filtering is permitted because only colour is copied;
  // depth or stencil would require GL_NEAREST.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace frontend

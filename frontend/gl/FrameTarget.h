#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontend/gl/Gl.h"

namespace frontend {

// An offscreen colour + depth/stencil framebuffer. Every frame is drawn into
// one, so windowed and offscreen frames read back the same way.
class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // (Re)allocates when the size changed; false when the driver refuses it.
  bool Ensure(int width, int height);
  void Bind() const;
  // RGBA8, rows bottom up.
  std::vector<uint8_t> ReadPixels() const;
  // Copies the colour to the default framebuffer of the current context.
  void BlitToScreen(int screenWidth, int screenHeight) const;
  int width() const { return width_; }
  int height() const { return height_; }
  GLuint colorTexture() const { return color_; }

 private:
  void Release();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace frontend

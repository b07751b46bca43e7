#pragma once

namespace frontend {

// A current OpenGL 3.3 core context and the surface it shows frames on.
class GlContext {
 public:
  virtual ~GlContext() = default;
  // Pixel size of what the user sees (a window's drawable, or the offscreen size).
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual bool offscreen() const = 0;
  // Shows the finished frame (a window swaps; offscreen waits until it is drawn).
  virtual void Present() = 0;
};

}  // namespace frontend

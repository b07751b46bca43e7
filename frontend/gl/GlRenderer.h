#pragma once
#include <memory>

#include "frontend/GlContext.h"
#include "frontend/Renderer.h"
#include "frontend/gl/ColoredBatch.h"
#include "frontend/gl/FrameTarget.h"
#include "frontend/gl/MeshProgram.h"
#include "frontend/gl/Painter2D.h"
#include "frontend/gl/TextureCache.h"

namespace frontend {

// The OpenGL renderer: each frame goes into an offscreen target, then to
// the window when there is one.
class GlRenderer final : public Renderer {
 public:
  // Throws std::runtime_error when the context cannot run its shaders.
  explicit GlRenderer(GlContext& context);
  ~GlRenderer() override;

  void Render(const FrameExtras& extras) override;
  bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) override;
  bool drawsPixels() const override { return true; }

 private:
  GlContext& context_;
  FrameTarget target_;
  TextureCache textures_;
  ColoredBatch batch_;
  MeshProgram meshes_;
  Painter2D painter_;
};

}  // namespace frontend

#pragma once
#include <memory>

#include "engine/render/RenderBackend.h"
#include "frontend/GlContext.h"
#include "frontend/Renderer.h"
#include "frontend/gl/ColoredBatch.h"
#include "frontend/gl/FrameTarget.h"
#include "frontend/gl/MeshProgram.h"
#include "frontend/gl/Painter2D.h"
#include "frontend/gl/ScenePainter.h"
#include "frontend/gl/TextureCache.h"

namespace frontend {

// The OpenGL renderer. A frame: cameras with a target texture render
// offscreen and their pixels go back to the texture; the other cameras, in
// depth order, then every screen canvas, the immediate-mode drawings, a
// native dialog and the overlay go into an offscreen frame, which the window
// then shows. It is also the engine's render backend while it lives, for
// cameras rendered on demand.
class GlRenderer final : public Renderer {
 public:
  // Throws std::runtime_error when the context cannot run its shaders.
  explicit GlRenderer(GlContext& context);
  ~GlRenderer() override;

  void Render(const FrameExtras& extras) override;
  bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) override;
  bool drawsPixels() const override { return true; }
  double lastPresentSeconds() const override { return lastPresentSeconds_; }
  void RenderCamera(engine::Camera& camera);

 private:
  class Backend;
  void RenderToTexture(const engine::Camera& camera, const engine::UiRenderList& ui);
  void DrawCameraCanvases(const engine::Camera& camera, const engine::UiRenderList& ui);

  GlContext& context_;
  FrameTarget target_, offscreen_;
  TextureCache textures_;
  ColoredBatch batch_;
  MeshProgram meshes_;
  Painter2D painter_;
  ScenePainter scene_;
  std::shared_ptr<engine::RenderBackend> backend_;
  double lastPresentSeconds_ = 0;
};

}  // namespace frontend

/*
 * Draws whole frames for the frontend and single cameras for the engine, through one set of shared
 * painters and caches. Render goes from cameras with a target texture to the remaining cameras,
 * then screen canvases and overlays, and finally copies the finished target_ to the window.
 * RenderCamera uses the same paths for one camera but presents nothing. target_ holds the frame,
 * which ReadFrame can fetch afterwards; offscreen_ is reused by each camera that draws to a
 * texture.
 */
#include "frontend/gl/GlRenderer.h"

#include <algorithm>
#include <chrono>

#include "engine/ui/GUI.h"
#include "engine/ui/UiRenderList.h"
#include "frontend/DialogModal.h"
#include "frontend/gl/AdPainter.h"
#include "frontend/gl/DialogPainter.h"
#include "frontend/gl/FrameTimeOverlay.h"
#include "frontend/gl/UiPainter.h"

namespace frontend {

// Forwards the engine's requests to the renderer through a plain reference, so it must not be
// called once the renderer is gone.
class GlRenderer::Backend final : public engine::RenderBackend {
 public:
  explicit Backend(GlRenderer& renderer) : renderer_(renderer) {}
  void RenderCamera(engine::Camera& camera) override { renderer_.RenderCamera(camera); }

 private:
  GlRenderer& renderer_;
};

GlRenderer::GlRenderer(GlContext& context)
    : context_(context),
      batch_(textures_.white()),
      painter_(batch_, textures_),
      scene_(meshes_, batch_, textures_, painter_),
      backend_(std::make_shared<Backend>(*this)) {
  engine::RenderBackend::Install(backend_);
}

GlRenderer::~GlRenderer() {
  // Uninstalls only its own backend, so a renderer installed later keeps working when this one is
  // destroyed.
  if (engine::RenderBackend::Current() == backend_.get()) engine::RenderBackend::Install(nullptr);
}

// Needs a camera with a target texture; both callers check that. If the size is refused, the
// texture keeps its old pixels.
void GlRenderer::RenderToTexture(const engine::Camera& camera, const engine::UiRenderList& ui) {
  const auto& texture = camera.targetTexture();
  if (!offscreen_.Ensure(texture->width(), texture->height())) return;
  offscreen_.Bind();
  scene_.Draw(camera, ui);
  DrawCameraCanvases(camera, ui);
  texture->Create();
  // Reading back makes the CPU wait for the GPU, a cost paid for each such camera.
  texture->mutablePixels() = offscreen_.ReadPixels();
}

// A camera-space canvas laid out on the screen, scaled to the texture's
// height and centred: the camera's vertical field is the same in both.
void GlRenderer::DrawCameraCanvases(const engine::Camera& camera, const engine::UiRenderList& ui) {
  const auto& texture = camera.targetTexture();
  const float screenW = static_cast<float>(context_.width()), screenH = static_cast<float>(context_.height());
  if (screenW < 1 || screenH < 1) return;
  // A 512 by 512 texture on a 1920 by 1080 screen shows 1080 units of width, from 420 to 1500. The
  // texture height cannot be zero here, as Ensure has accepted it.
  const float shownW = screenH * static_cast<float>(texture->width()) / static_cast<float>(texture->height());
  const float left = (screenW - shownW) / 2;
  bool begun = false;
  for (const engine::UiCanvasDraw& canvas : ui.canvases) {
    if (canvas.camera != &camera) continue;
    // Started at the first matching canvas, so a camera without any leaves the painter untouched.
    if (!begun) painter_.BeginWorld(engine::Matrix4x4::Ortho(left, left + shownW, 0, screenH, -1, 1));
    begun = true;
    DrawCanvas(painter_, canvas);
  }
  if (begun) painter_.End();
}

void GlRenderer::RenderCamera(engine::Camera& camera) {
  engine::UiRenderList ui = engine::UiRenderList::Build();
  if (camera.targetTexture()) {
    RenderToTexture(camera, ui);
  } else if (target_.Ensure(context_.width(), context_.height())) {
    target_.Bind();
    scene_.Draw(camera, ui);
  }
}

void GlRenderer::Render(const FrameExtras& extras) {
  int w = context_.width(), h = context_.height();
  if (!target_.Ensure(w, h)) return;  // minimised: nothing to draw into
  engine::UiRenderList ui = engine::UiRenderList::Build();
  std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  // Texture cameras go first so that the cameras drawn into the frame can show this frame's
  // pixels.
  for (engine::Camera* camera : cameras)
    if (camera->targetTexture()) RenderToTexture(*camera, ui);
  // RenderToTexture leaves another framebuffer and viewport set, so the frame's target is bound
  // after that loop.
  target_.Bind();
  // Black under everything, unless the first camera's own clear covers it all.
  auto first = std::find_if(cameras.begin(), cameras.end(), [](engine::Camera* c) { return !c->targetTexture(); });
  if (first == cameras.end() || !ScenePainter::ClearsWholeTarget(**first, w, h)) {
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    // glClear obeys the scissor test, so one left on would clear just part of the frame.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  for (engine::Camera* camera : cameras)
    if (!camera->targetTexture()) scene_.Draw(*camera, ui);
  // Back to the full frame, in case a camera drew to a smaller viewport.
  glViewport(0, 0, w, h);
  painter_.Begin(w, h);
  for (const engine::UiCanvasDraw& canvas : ui.canvases)
    if (!canvas.worldSpace) DrawCanvas(painter_, canvas);
  DrawGuiCommands(painter_, engine::GUI::commands());
  // The order sets what covers what: ads over the immediate-mode drawings, a dialog over ads, the
  // timing overlay on top.
  if (extras.ads) DrawAds(painter_, AdOverlay::Current(w, h));
  if (extras.dialogs)
    if (auto dialog = extras.dialogs->Current(w, h))
      DrawDialog(painter_, *dialog, extras.dialogs->pressedButton(), w, h);
  if (extras.overlay) DrawFrameTimeOverlay(painter_, *extras.overlay, w, h);
  painter_.End();
  textures_.DropUnused();
  scene_.DropUnused();
  if (!context_.offscreen()) target_.BlitToScreen(w, h);
  // Times Present alone, which may block for the display. The steady clock is immune to changes of
  // the system time.
  auto presenting = std::chrono::steady_clock::now();
  context_.Present();
  lastPresentSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - presenting).count();
}

bool GlRenderer::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  // False until a frame target exists. After a minimise, this still returns the last frame drawn.
  if (target_.width() < 1) return false;
  rgba = target_.ReadPixels();
  // The window shows every pixel opaque, whatever alpha the drawing left.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  width = target_.width();
  height = target_.height();
  return true;
}

}  // namespace frontend

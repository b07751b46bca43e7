#include "frontend/gl/GlRenderer.h"

#include "engine/ui/GUI.h"
#include "engine/ui/UiRenderList.h"
#include "frontend/DialogModal.h"
#include "frontend/gl/DialogPainter.h"
#include "frontend/gl/FrameTimeOverlay.h"
#include "frontend/gl/UiPainter.h"

namespace frontend {

GlRenderer::GlRenderer(GlContext& context) : context_(context), painter_(batch_, textures_) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(const FrameExtras& extras) {
  int w = context_.width(), h = context_.height();
  if (!target_.Ensure(w, h)) return;  // minimised: nothing to draw into
  target_.Bind();
  glClearColor(0, 0, 0, 1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  painter_.Begin(w, h);
  for (const engine::UiCanvasDraw& canvas : engine::UiRenderList::Build().canvases)
    if (!canvas.worldSpace) DrawCanvas(painter_, canvas);
  DrawGuiCommands(painter_, engine::GUI::commands());
  if (extras.dialogs)
    if (auto dialog = extras.dialogs->Current(w, h)) DrawDialog(painter_, *dialog, extras.dialogs->pressedButton(), w, h);
  if (extras.overlay) DrawFrameTimeOverlay(painter_, *extras.overlay, w, h);
  painter_.End();
  textures_.DropUnused();
  if (!context_.offscreen()) {
    target_.BlitToScreen(w, h);
    context_.Present();
  }
}

bool GlRenderer::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (target_.width() < 1) return false;
  rgba = target_.ReadPixels();
  width = target_.width();
  height = target_.height();
  return true;
}

}  // namespace frontend

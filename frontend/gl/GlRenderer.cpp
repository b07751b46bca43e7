#include "frontend/gl/GlRenderer.h"

#include <algorithm>

#include "frontend/FrameStats.h"

namespace frontend {

GlRenderer::GlRenderer(GlContext& context) : context_(context) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(const FrameStats* overlay) {
  int w = context_.width(), h = context_.height();
  if (!target_.Ensure(w, h)) return;  // minimised: nothing to draw into
  target_.Bind();
  glClearColor(0, 0, 0, 1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (overlay) DrawOverlay(*overlay);
  batch_.Flush();
  textures_.DropUnused();
  if (!context_.offscreen()) {
    target_.BlitToScreen(w, h);
    context_.Present();
  }
}

void GlRenderer::DrawOverlay(const FrameStats& stats) {
  // One bar per recent frame; the line marks 16.7 ms.
  float w = static_cast<float>(target_.width()), h = static_cast<float>(target_.height());
  const float graphHeight = std::min(120.0f, h * 0.25f), msToPixels = graphHeight / 33.3f;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  batch_.Begin(Mat4::Orthographic(0, w, 0, h, -1, 1));
  batch_.SetTexture(textures_.white());
  batch_.AddRect(0, h - graphHeight, w, h, 0, 0, 1, 1, {0, 0, 0, 0.55f});
  const auto& recent = stats.recent();
  float barWidth = w / static_cast<float>(FrameStats::kRecent);
  for (size_t i = 0; i < recent.size(); ++i) {
    float x = static_cast<float>(i) * barWidth;
    float bar = std::min(graphHeight, static_cast<float>(recent[i]) * msToPixels);
    engine::Color c = recent[i] <= 16.7 ? engine::Color{0.3f, 0.9f, 0.4f, 0.9f} : engine::Color{0.95f, 0.3f, 0.25f, 0.9f};
    batch_.AddRect(x, h - graphHeight, x + barWidth * 0.8f, h - graphHeight + bar, 0, 0, 1, 1, c);
  }
  float line = h - graphHeight + 16.7f * msToPixels;
  batch_.AddRect(0, line, w, line + 1, 0, 0, 1, 1, {1, 1, 1, 0.7f});
  batch_.Flush();
  glDisable(GL_BLEND);
}

bool GlRenderer::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (target_.width() < 1) return false;
  rgba = target_.ReadPixels();
  width = target_.width();
  height = target_.height();
  return true;
}

}  // namespace frontend

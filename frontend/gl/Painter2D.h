#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UiRenderList.h"
#include "frontend/ImageFill.h"
#include "frontend/gl/ColoredBatch.h"
#include "frontend/gl/TextureCache.h"

namespace frontend {

// Flat drawing in screen pixels (origin bottom left): rectangles, images
// and glyph runs, alpha blended, for canvases, overlays and modals.
class Painter2D {
 public:
  Painter2D(ColoredBatch& batch, TextureCache& textures);

  // Screen size for this run of drawing; sets blending and no depth test.
  void Begin(int width, int height);
  // The same state under a camera's transform, for world-space canvases.
  void BeginWorld(const engine::Matrix4x4& viewProjection);
  void End();
  // Only pixels inside `rect` change until the clip is lifted (nothing).
  void SetClip(const std::optional<engine::Rect>& rect);

  void FillRect(const engine::Rect& r, engine::Color color);
  void DrawImage(const engine::Rect& r, const std::shared_ptr<engine::Texture2D>& texture, const engine::Rect& uv,
                 engine::Color color);
  // A quad by its corners (bottom left, top left, top right, bottom right), showing the parts of its unit
  // square that `triangles` cover, textured from `uv`.
  void DrawQuad(const std::array<engine::Vector3, 4>& corners, const std::shared_ptr<engine::Texture2D>& texture,
                const engine::Rect& uv, engine::Color color, const std::vector<UnitTriangle>& triangles);
  void DrawGlyphs(const std::vector<engine::ScreenGlyphRun>& runs, float alpha = 1);
  void DrawText(const std::string& text, const engine::TextSettings& settings, const engine::Rect& box);

 private:
  const engine::GlyphAtlas::Entry* Glyph(const engine::Font::Face& face, uint32_t glyph, int pixelSize);

  ColoredBatch& batch_;
  TextureCache& textures_;
  engine::GlyphAtlas atlas_;
  bool cleared_ = false;
};

}  // namespace frontend

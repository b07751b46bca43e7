#pragma once
#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "frontend/gl/ColoredBatch.h"
#include "frontend/gl/TextureCache.h"

namespace frontend {

// Flat drawing in screen pixels (origin bottom left): rectangles, images
// and laid-out text, alpha blended, for canvases, overlays and modals.
class Painter2D {
 public:
  Painter2D(ColoredBatch& batch, TextureCache& textures);

  // Screen size for this run of drawing; sets blending and no depth test.
  void Begin(int width, int height);
  void End();

  void FillRect(const engine::Rect& r, engine::Color color);
  void DrawImage(const engine::Rect& r, const std::shared_ptr<engine::Texture2D>& texture, const engine::Rect& uv,
                 engine::Color color);
  // Text laid out in `box` at `scale` screen pixels per layout unit.
  void DrawText(const engine::TextLayoutResult& layout, const engine::Rect& box, float scale, float alpha = 1);
  void DrawText(const std::string& text, const engine::TextSettings& settings, const engine::Rect& box);

  ColoredBatch& batch() { return batch_; }
  TextureCache& textures() { return textures_; }

 private:
  const engine::GlyphAtlas::Entry* Glyph(const engine::Font::Face& face, uint32_t glyph, int pixelSize);

  ColoredBatch& batch_;
  TextureCache& textures_;
  engine::GlyphAtlas atlas_;
  bool cleared_ = false;
};

}  // namespace frontend

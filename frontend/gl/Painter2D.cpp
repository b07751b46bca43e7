#include "frontend/gl/Painter2D.h"

#include <cmath>

namespace frontend {

Painter2D::Painter2D(ColoredBatch& batch, TextureCache& textures) : batch_(batch), textures_(textures) {}

void Painter2D::Begin(int width, int height) {
  batch_.Begin(Mat4::Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Painter2D::End() {
  batch_.Flush();
  glDisable(GL_BLEND);
}

void Painter2D::FillRect(const engine::Rect& r, engine::Color color) {
  batch_.SetTexture(textures_.white());
  batch_.AddRect(r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0, 0, 1, 1, color);
}

void Painter2D::DrawImage(const engine::Rect& r, const std::shared_ptr<engine::Texture2D>& texture,
                          const engine::Rect& uv, engine::Color color) {
  batch_.SetTexture(textures_.Get(texture));
  batch_.AddRect(r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax(), color);
}

const engine::GlyphAtlas::Entry* Painter2D::Glyph(const engine::Font::Face& face, uint32_t glyph, int pixelSize) {
  if (const auto* e = atlas_.Find(face, glyph, pixelSize)) return e;
  // Full: what is batched still shows the old glyphs, then the atlas starts over.
  batch_.Flush();
  atlas_.Clear();
  cleared_ = true;
  return atlas_.Find(face, glyph, pixelSize);
}

void Painter2D::DrawText(const engine::TextLayoutResult& layout, const engine::Rect& box, float scale, float alpha) {
  struct Quad {
    float x0, y0, x1, y1;
    engine::Rect uv;
    engine::Color color;
  };
  std::vector<Quad> quads;
  const float atlasSize = static_cast<float>(atlas_.texture()->width());
  // A full atlas starts over once; then the glyphs gathered so far are gone and are gathered again.
  for (int attempt = 0; attempt < 2; ++attempt) {
  quads.clear();
  cleared_ = false;
  for (const engine::GlyphRun& run : layout.runs) {
    int pixelSize = std::max(1, static_cast<int>(std::lround(run.fontSize * scale)));
    engine::Color color = run.color;
    color.a *= alpha;
    for (const engine::PositionedGlyph& g : run.glyphs) {
      const engine::GlyphAtlas::Entry* e = Glyph(run.face, g.glyphIndex, pixelSize);
      if (!e || e->pixels.width <= 0) continue;  // spaces and glyphs too large for the atlas
      float x0 = std::round(box.x + g.position.x * scale + e->offset.x);
      float y0 = std::round(box.y + g.position.y * scale + e->offset.y);
      quads.push_back({x0, y0, x0 + e->pixels.width, y0 + e->pixels.height,
                       {e->pixels.x / atlasSize, e->pixels.y / atlasSize, e->pixels.width / atlasSize,
                        e->pixels.height / atlasSize},
                       color});
    }
  }
  if (!cleared_) break;
  }
  // Upload after every glyph of the text is in the atlas.
  batch_.SetTexture(textures_.Get(atlas_.texture()));
  for (const Quad& q : quads)
    batch_.AddRect(q.x0, q.y0, q.x1, q.y1, q.uv.xMin(), q.uv.yMin(), q.uv.xMax(), q.uv.yMax(), q.color);
}

void Painter2D::DrawText(const std::string& text, const engine::TextSettings& settings, const engine::Rect& box) {
  DrawText(engine::TextLayout::Layout(text, settings, {box.width, box.height}), box, 1);
}

}  // namespace frontend

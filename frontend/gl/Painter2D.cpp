/*
 * Turns rectangles, images, quads and text into textured triangles in a shared batch. Begin or
 * BeginWorld sets the transform and blend state, the draw calls add triangles, and End flushes
 * them and turns clip and blending off. Triangles wait in the batch until a flush, so a clip
 * change or an atlas reset flushes first. Text goes from DrawText through DrawGlyphs, which finds
 * its glyphs in the atlas and draws them as images.
 */
#include "frontend/gl/Painter2D.h"

#include <cmath>

namespace frontend {
Painter2D::Painter2D(ColoredBatch& batch, TextureCache& textures) : batch_(batch), textures_(textures) {}

void Painter2D::Begin(int width, int height) {
  BeginWorld(engine::Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1));
}

void Painter2D::BeginWorld(const engine::Matrix4x4& viewProjection) {
  batch_.Begin(viewProjection);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that the target's coverage adds up: 0.5 over an opaque
  // pixel gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Painter2D::End() {
  batch_.Flush();
  SetClip(std::nullopt);
  glDisable(GL_BLEND);
}

void Painter2D::SetClip(const std::optional<engine::Rect>& rect) {
  // What is batched so far belongs to the old clip and must be drawn before the scissor changes.
  batch_.Flush();
  if (!rect) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // glScissor rejects negative sizes, so a rectangle of negative width or height becomes an empty
  // clip.
  glScissor(static_cast<GLint>(std::floor(rect->x)), static_cast<GLint>(std::floor(rect->y)),
            static_cast<GLsizei>(std::max(0.0f, std::ceil(rect->width))),
            static_cast<GLsizei>(std::max(0.0f, std::ceil(rect->height))));
}

void Painter2D::FillRect(const engine::Rect& r, engine::Color color) { DrawImage(r, nullptr, {0, 0, 1, 1}, color); }

void Painter2D::DrawImage(const engine::Rect& r, const std::shared_ptr<engine::Texture2D>& texture,
                          const engine::Rect& uv, engine::Color color) {
  batch_.SetTexture(textures_.Get(texture));
  batch_.AddRect(r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax(), color);
}

void Painter2D::DrawQuad(const std::array<engine::Vector3, 4>& c, const std::shared_ptr<engine::Texture2D>& texture,
                         const engine::Rect& uv, engine::Color color, const std::vector<UnitTriangle>& triangles) {
  batch_.SetTexture(textures_.Get(texture));
  // Maps a point of the unit square to a vertex: (0.5, 0.5) lands midway between the corners and
  // takes the middle of `uv`.
  auto at = [&](engine::Vector2 p) {
    // Bilinear over the corners, so rotated and skewed rectangles fill too.
    engine::Vector3 bottom = c[0] + (c[3] - c[0]) * p.x, top = c[1] + (c[2] - c[1]) * p.x;
    return ColoredBatch::Vertex(bottom + (top - bottom) * p.y, uv.x + uv.width * p.x, uv.y + uv.height * p.y, color);
  };
  for (const UnitTriangle& t : triangles) batch_.AddTriangle(at(t[0]), at(t[1]), at(t[2]));
}

const engine::GlyphAtlas::Entry* Painter2D::Glyph(const engine::Font::Face& face, uint32_t glyph, int pixelSize) {
  if (const auto* e = atlas_.Find(face, glyph, pixelSize)) return e;
  // Full: what is batched still shows the old glyphs, then the atlas starts over.
  batch_.Flush();
  atlas_.Clear();
  // Tells DrawGlyphs that the atlas rectangles it gathered earlier in this pass no longer hold.
  cleared_ = true;
  return atlas_.Find(face, glyph, pixelSize);
}

void Painter2D::DrawGlyphs(const std::vector<engine::ScreenGlyphRun>& runs, float alpha) {
  struct Quad {
    engine::Rect screen, uv;
    engine::Color color;
  };
  std::vector<Quad> quads;
  // Divides both axes below, so the uv maths takes the atlas to be square.
  const float atlasSize = static_cast<float>(atlas_.texture()->width());
  // A full atlas starts over once; the glyphs gathered before that are gathered again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    quads.clear();
    cleared_ = false;
    for (const engine::ScreenGlyphRun& run : runs) {
      // A run scaled down to 0.3 pixels rounds to 0, and is then rasterised at 1.
      int pixelSize = std::max(1, static_cast<int>(std::lround(run.pixelSize)));
      engine::Color color = run.color;
      color.a *= alpha;
      for (const engine::PositionedGlyph& g : run.glyphs) {
        const engine::GlyphAtlas::Entry* e = Glyph(run.face, g.glyphIndex, pixelSize);
        if (!e || e->pixels.width <= 0) continue;  // spaces, and glyphs larger than the atlas
        // Whole pixel positions keep glyph texels lined up with screen pixels: 10.4 + 0.3 is drawn
        // at 11.
        float x = std::round(g.position.x + e->offset.x), y = std::round(g.position.y + e->offset.y);
        quads.push_back({{x, y, e->pixels.width, e->pixels.height},
                         {e->pixels.x / atlasSize, e->pixels.y / atlasSize, e->pixels.width / atlasSize,
                          e->pixels.height / atlasSize},
                         color});
      }
    }
    // No reset in this pass, so the gathered rectangles all point at glyphs still in the atlas.
    if (!cleared_) break;
  }
  // Uploaded once every glyph of these runs is in the atlas.
  for (const Quad& q : quads) DrawImage(q.screen, atlas_.texture(), q.uv, q.color);
}

void Painter2D::DrawText(const std::string& text, const engine::TextSettings& settings, const engine::Rect& box) {
  DrawGlyphs(
      engine::PlaceGlyphs(engine::TextLayout::Layout(text, settings, {box.width, box.height}), {box.x, box.y}, 1));
}

}  // namespace frontend

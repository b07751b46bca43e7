/*
 * Turns UI draw lists into Painter2D calls, in list order, so later items land on top of earlier
 * ones. DrawCanvas sets the clip anew for each item, then sends text graphics as glyphs and other
 * graphics as textured quads cut to a fill shape.
 */
#include "frontend/gl/UiPainter.h"

#include "engine/ui/TextGraphic.h"

namespace frontend {
namespace {

// Scales the sprite's pixel rectangle by the texture size: x 32, width 16 on a 64-wide texture
// gives 0.5 and 0.25. Without a sprite or a usable texture the whole 0 to 1 range is used.
engine::Rect SpriteUv(const engine::UiDrawItem& item) {
  if (!item.sprite || !item.texture || item.texture->width() < 1 || item.texture->height() < 1) return {0, 0, 1, 1};
  const float w = static_cast<float>(item.texture->width()), h = static_cast<float>(item.texture->height());
  const engine::Rect& r = item.sprite->rect;
  return {r.x / w, r.y / h, r.width / w, r.height / h};
}

}  // namespace

void DrawCanvas(Painter2D& painter, const engine::UiCanvasDraw& canvas) {
  static const std::vector<UnitTriangle> whole = FillTriangles(engine::FillMethod::Horizontal, 0, true, 1);
  for (const engine::UiDrawItem& item : canvas.items) {
    // Clips are screen rectangles; they mean nothing on a canvas in the world.
    painter.SetClip(item.clipped && !canvas.worldSpace ? std::optional(item.clipRect) : std::nullopt);
    // Glyph runs carry flat screen positions; on a canvas in the world they would land out of place.
    const bool showText = !canvas.worldSpace;
    if (dynamic_cast<engine::TextGraphic*>(item.graphic.get())) {
      if (showText) painter.DrawGlyphs(item.text);
      continue;
    }
    // A fully transparent image skips its own text as well.
    if (item.color.a <= 0) continue;
    const auto& shape =
        item.filled ? FillTriangles(item.fillMethod, item.fillOrigin, item.fillClockwise, item.fillAmount) : whole;
    painter.DrawQuad(item.corners, item.texture, SpriteUv(item), item.color, shape);
    if (showText && !item.text.empty()) painter.DrawGlyphs(item.text);
  }
  // Keeps the last item's clip from cutting whatever the painter draws next.
  painter.SetClip(std::nullopt);
}

void DrawGuiCommands(Painter2D& painter, const std::vector<engine::GuiDrawCommand>& commands) {
  for (const engine::GuiDrawCommand& c : commands) {
    if (c.kind == engine::GuiDrawCommand::Kind::Texture)
      painter.DrawImage(c.screenRect, c.texture, {0, 0, 1, 1}, c.color);
    else
      painter.DrawGlyphs(c.glyphs);
  }
}

}  // namespace frontend

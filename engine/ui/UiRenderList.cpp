/*
 * Gathers a frame's UI into plain data for drawing. Layout is brought up to date first, then each
 * sorted canvas adds its visible graphics, which fill in the parts particular to their kind.
 */
#include "engine/ui/UiRenderList.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"

namespace engine {

std::vector<ScreenGlyphRun> PlaceGlyphs(const TextLayoutResult& layout, Vector2 origin, float scale) {
  std::vector<ScreenGlyphRun> out;
  out.reserve(layout.runs.size());
  for (const GlyphRun& run : layout.runs) {
    ScreenGlyphRun s{run.face, run.fontSize * scale, run.color, run.glyphs};
    // With origin (100, 50) and scale 2, a glyph at (10, 5) lands at (120, 60).
    for (PositionedGlyph& g : s.glyphs) g.position = origin + g.position * scale;
    out.push_back(std::move(s));
  }
  return out;
}

UiRenderList UiRenderList::Build() {
  Canvas::ForceUpdateCanvases();
  UiRenderList list;
  for (Canvas* canvas : Canvas::SortedCanvases()) {
    UiCanvasDraw draw;
    draw.canvas = canvas;
    draw.sortingOrder = canvas->sortingOrder();
    // Render mode and camera come from the root canvas, while the sorting order is the canvas's
    // own.
    Canvas* root = canvas->rootCanvas();
    draw.worldSpace = root->renderMode() == RenderMode::WorldSpace;
    if (root->renderMode() == RenderMode::ScreenSpaceCamera) draw.camera = root->worldCamera();
    for (const VisibleGraphic& v : CollectVisibleGraphics(canvas)) {
      RectTransform* rt = v.graphic->rectTransform();
      if (!rt || v.groups.alpha <= 0) continue;
      UiDrawItem item;
      item.graphic = v.graphic;
      item.corners = rt->GetWorldCorners();
      item.screenRect = rt->worldRect();
      Color tint = v.graphic->tint();
      item.color = v.graphic->color() * tint;
      item.color.a *= v.groups.alpha;
      item.clipped = v.clipped;
      item.clipRect = v.clip;
      v.graphic->FillDrawItem(item);
      // Glyph runs carry their own colours, so the item's colour does not reach them; tint and
      // group alpha are applied once FillDrawItem has set the runs. A run alpha of 0.8 under group
      // alpha 0.5 and an opaque tint becomes 0.4.
      for (ScreenGlyphRun& run : item.text) {
        run.color = run.color * tint;
        run.color.a *= v.groups.alpha;
      }
      draw.items.push_back(std::move(item));
    }
    list.canvases.push_back(std::move(draw));
  }
  return list;
}

}  // namespace engine

/*
 * Flattens a canvas tree into a list of graphics, each carrying the group effect and clip that
 * reach it from above. Walk goes down the hierarchy with that state passed by value, so what one
 * branch adds never leaks into its siblings.
 */
#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet give zero size, not a negative one: spans 0..10 and 20..30 give x0
  // = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Walk(GameObject* go, Canvas* sorting, VisibleGraphic inherited, std::vector<VisibleGraphic>& out) {
  if (!go->activeSelf()) return;
  // Without c != sorting the walk would stop at its own starting canvas.
  if (auto* c = go->GetComponent<Canvas>(); c && c != sorting && c->enabled() && c->sortingCanvas() == c) return;
  VisibleGraphic here = inherited;
  bool reset = false;
  CanvasGroup::Effect own;
  for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    own.alpha *= g->alpha();
    own.interactable = own.interactable && g->interactable;
    own.blocksRaycasts = own.blocksRaycasts && g->blocksRaycasts;
    reset = reset || g->ignoreParentGroups;
  }
  // A group that ignores its parents drops the inherited effect; otherwise the two combine, so
  // alpha 0.5 under 0.5 gives 0.25.
  if (reset) here.groups = own;
  else here.groups = {here.groups.alpha * own.alpha, here.groups.interactable && own.interactable,
                      here.groups.blocksRaycasts && own.blocksRaycasts};
  // The clip is set before the graphics are read, so a mask also cuts graphics on its own object.
  if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled()) {
    if (RectTransform* rt = RectTransform::Of(go)) {
      Rect r = rt->worldRect();
      here.clip = here.clipped ? Intersect(here.clip, r) : r;
      here.clipped = true;
    }
  }
  for (Graphic* g : go->GetComponents<Graphic>()) {
    if (!g->enabled()) continue;
    VisibleGraphic v = here;
    v.graphic = g;
    out.push_back(v);
  }
  for (Transform* child : go->transform()->children()) Walk(child->gameObject(), sorting, here, out);
}

}  // namespace

std::vector<VisibleGraphic> CollectVisibleGraphics(Canvas* canvas) {
  std::vector<VisibleGraphic> out;
  if (!canvas || !canvas->isActiveAndEnabled()) return out;
  // Groups above a nested canvas still apply to it.
  VisibleGraphic start{nullptr, CanvasGroup::For(canvas->transform()->parent()
                                                     ? canvas->transform()->parent()->gameObject()
                                                     : nullptr)};
  // The clip starts unset, so masks above a nested sorting canvas do not cut it.
  Walk(canvas->gameObject(), canvas, start, out);
  return out;
}

}  // namespace engine

/*
 * Answers how large an object wants to be along an axis by asking the components on it. Size does
 * the lookup for all three kinds: the first active layout element with a value settles it,
 * otherwise the largest answer from the layout groups and, for preferred sizes, the graphics. A
 * layout group measures its children through these same functions, so a query can descend through
 * nested groups.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

enum class Kind { Min, Preferred, Flexible };

float FromElement(const LayoutElement* e, Kind k, int axis) {
  switch (k) {
    case Kind::Min: return axis == 0 ? e->minWidth : e->minHeight;
    case Kind::Preferred: return axis == 0 ? e->preferredWidth : e->preferredHeight;
    case Kind::Flexible: return axis == 0 ? e->flexibleWidth : e->flexibleHeight;
  }
  return -1;
}

float Size(RectTransform* rect, Kind k, int axis) {
  if (!rect) return 0;
  GameObject* go = rect->gameObject();
  // Zero counts as a set value, so an element can force a size of 0; a negative one passes the
  // question on.
  for (LayoutElement* e : go->GetComponents<LayoutElement>())
    if (e->isActiveAndEnabled() && FromElement(e, k, axis) >= 0) return FromElement(e, k, axis);
  // Starting from 0 makes a graphic's -1 drop out.
  float best = 0;
  for (LayoutGroup* g : go->GetComponents<LayoutGroup>()) {
    if (!g->isActiveAndEnabled()) continue;
    best = std::max(best, k == Kind::Min ? g->MinSize(axis) : k == Kind::Preferred ? g->PreferredSize(axis)
                                                                                    : g->FlexibleSize(axis));
  }
  if (k == Kind::Preferred)
    for (Graphic* g : go->GetComponents<Graphic>())
      if (g->isActiveAndEnabled()) best = std::max(best, axis == 0 ? g->preferredWidth() : g->preferredHeight());
  return best;
}

}  // namespace

float LayoutUtility::GetMinSize(RectTransform* rect, int axis) { return Size(rect, Kind::Min, axis); }
float LayoutUtility::GetPreferredSize(RectTransform* rect, int axis) {
  // A minimum of 50 with a preferred size of 30 gives 50.
  return std::max(Size(rect, Kind::Min, axis), Size(rect, Kind::Preferred, axis));
}
float LayoutUtility::GetFlexibleSize(RectTransform* rect, int axis) { return Size(rect, Kind::Flexible, axis); }

bool LayoutUtility::IgnoresLayout(RectTransform* rect) {
  if (!rect) return true;
  for (LayoutElement* e : rect->gameObject()->GetComponents<LayoutElement>())
    if (e->isActiveAndEnabled() && e->ignoreLayout) return true;
  return false;
}

}  // namespace engine

/*
 * Measures and places children in a row or column, treating the group's own direction and the one
 * across it differently. SetLayout gathers the children once and runs LayoutAxis for width, then
 * height. Along the group sizes add up, with spacing between; across it the largest child decides.
 * Totals produces these figures both for LayoutAxis and for the size queries, which LayoutUtility
 * also calls, so nested groups measure recursively.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

struct ChildSizes {
  float min, preferred, flexible;
};

// Top-left anchoring along the axis, then size and position from the
// group's top-left corner (positions grow rightwards and downwards).
void PlaceAlongAxis(RectTransform* child, int axis, float pos, float size) {
  Vector2 amin = child->anchorMin(), amax = child->anchorMax();
  Set(amin, axis, axis == 0 ? 0.0f : 1.0f);
  Set(amax, axis, axis == 0 ? 0.0f : 1.0f);
  child->setAnchorMin(amin);
  child->setAnchorMax(amax);
  Vector2 sd = child->sizeDelta();
  Set(sd, axis, size);
  child->setSizeDelta(sd);
  Vector2 ap = child->anchoredPosition();
  Vector2 pivot = child->pivot();
  // The offset runs to the pivot. With pos 10, size 40 and a pivot of 0.5, x becomes 30 and y
  // becomes -30, since y points up from the top anchor.
  Set(ap, axis, axis == 0 ? pos + size * pivot.x : -pos - size * (1 - pivot.y));
  child->setAnchoredPosition(ap);
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->children()) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (rt && t->gameObject()->activeSelf() && !LayoutUtility::IgnoresLayout(rt)) out.push_back(rt);
  }
  return out;
}

namespace {
ChildSizes SizesOf(RectTransform* child, int axis, bool control, bool forceExpand) {
  ChildSizes s{};
  if (!control) {
    s.min = s.preferred = Get(child->sizeDelta(), axis);
  } else {
    s.min = LayoutUtility::GetMinSize(child, axis);
    s.preferred = LayoutUtility::GetPreferredSize(child, axis);
    s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // A child with no flexible size gets weight 1 here, while a weight of 3 stays 3.
  if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}
}  // namespace

void LayoutGroup::Totals(int axis, float& min, float& preferred, float& flexible) {
  float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  // True for the width of a column or the height of a row.
  bool across = vertical_ != (axis == 1);
  min = preferred = pad;
  flexible = 0;
  auto children = Children();
  for (RectTransform* c : children) {
    ChildSizes s = SizesOf(c, axis, control, expand);
    if (across) {
      min = std::max(min, s.min + pad);
      preferred = std::max(preferred, s.preferred + pad);
      flexible = std::max(flexible, s.flexible);
    } else {
      min += s.min + spacing;
      preferred += s.preferred + spacing;
      flexible += s.flexible;
    }
  }
  if (!across && !children.empty()) {
    // The loop added spacing after each child, one too many. Three children of 20 with spacing 5
    // and total padding 10 give 85, then 80.
    min -= spacing;
    preferred -= spacing;
  }
  preferred = std::max(min, preferred);
}

float LayoutGroup::MinSize(int axis) {
  float mn, pr, fl;
  Totals(axis, mn, pr, fl);
  return mn;
}
float LayoutGroup::PreferredSize(int axis) {
  float mn, pr, fl;
  Totals(axis, mn, pr, fl);
  return pr;
}
float LayoutGroup::FlexibleSize(int axis) {
  float mn, pr, fl;
  Totals(axis, mn, pr, fl);
  return fl;
}

void LayoutGroup::LayoutAxis(int axis, std::vector<RectTransform*>& children) {
  auto* self = RectTransform::Of(gameObject());
  Rect r = self->rect();
  float size = axis == 0 ? r.width : r.height;
  float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  float lead = static_cast<float>(axis == 0 ? padding.left : padding.top);
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  int a = static_cast<int>(childAlignment);
  // Relies on the alignment values running row by row, three to a row: value 5 gives 1 for the
  // width and 0.5 for the height.
  float align = (axis == 0 ? a % 3 : a / 3) * 0.5f;
  auto startOffset = [&](float required) { return lead + (size - (required + pad)) * align; };

  if (vertical_ != (axis == 1)) {
    float inner = size - pad;
    for (RectTransform* c : children) {
      ChildSizes s = SizesOf(c, axis, control, expand);
      float space = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      float start = startOffset(space);
      if (control)
        PlaceAlongAxis(c, axis, start, space);
      else
        PlaceAlongAxis(c, axis, start + (space - Get(c->sizeDelta(), axis)) * align, Get(c->sizeDelta(), axis));
    }
    return;
  }
  float totalMin, totalPreferred, totalFlexible;
  Totals(axis, totalMin, totalPreferred, totalFlexible);
  float pos = lead;
  float perFlexible = 0;
  float surplus = size - totalPreferred;
  if (surplus > 0) {
    // startOffset adds the padding itself, so it is taken out here. In 100 with a preferred total
    // of 60, padding 5 on both sides and centre alignment, the children start at 25.
    if (totalFlexible == 0) pos = startOffset(totalPreferred - pad);
    else perFlexible = surplus / totalFlexible;
  }
  // Between minimum and preferred, children grow in step: in 100, totals of 60 and 140 give 0.5.
  // Equal totals would divide by zero, so they take 0.
  float lerp = totalMin != totalPreferred ? std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f) : 0;
  for (RectTransform* c : children) {
    ChildSizes s = SizesOf(c, axis, control, expand);
    float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * perFlexible;
    // A child the group does not control keeps its size and is aligned within its slot.
    if (control)
      PlaceAlongAxis(c, axis, pos, childSize);
    else
      PlaceAlongAxis(c, axis, pos + (childSize - Get(c->sizeDelta(), axis)) * align, Get(c->sizeDelta(), axis));
    pos += childSize + spacing;
  }
}

void LayoutGroup::SetLayout() {
  if (!RectTransform::Of(gameObject())) return;
  auto children = Children();
  // Widths come first, so heights are measured with the new widths already set.
  LayoutAxis(0, children);
  LayoutAxis(1, children);
}

}  // namespace engine

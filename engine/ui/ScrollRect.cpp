/*
 * Moves a content rectangle inside a view by dragging, and lets it coast or return to the edges
 * afterwards. Drag events place the content from the point where the press began, while LateUpdate
 * measures its velocity and, once the drag has ended, uses that for the coasting. Both paths ask
 * OutOfBounds for the correction at the edges and move the content through SetContentPosition,
 * which notifies the listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const { return viewport ? viewport.get() : RectTransform::Of(gameObject()); }

Vector2 ScrollRect::LocalPoint(Vector2 screen) {
  Vector2 local;
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), screen, local);
  return local;
}

Rect ScrollRect::ViewBounds() {
  RectTransform* v = viewRect();
  return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!c || !v) return {};
  auto corners = c->GetWorldCorners();
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (Vector3 corner : corners) {
    Vector3 p = v->InverseTransformPoint(corner);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // Content smaller than the view counts as the view's size around its pivot.
  Rect view = ViewBounds();
  // The missing size is shared out by the pivot: content 60 wide in a view of 100 grows by 40, all
  // to the right for pivot 0, or 20 on each side for pivot 0.5.
  Vector2 pivot = c->pivot();
  if (x1 - x0 < view.width) {
    float grow = view.width - (x1 - x0);
    x0 -= grow * pivot.x;
    x1 += grow * (1 - pivot.x);
  }
  if (y1 - y0 < view.height) {
    float grow = view.height - (y1 - y0);
    y0 -= grow * pivot.y;
    y1 += grow * (1 - pivot.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Returns the correction to add, not the overshoot: a left edge 20 units inside the view's left
// edge gives -20. ContentBounds is at least as large as the view, so one edge per axis is enough
// to check.
Vector2 ScrollRect::OutOfBounds(Vector2 delta) {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Rect c = ContentBounds(), v = ViewBounds();
  if (horizontal) {
    float mn = c.xMin() + delta.x, mx = c.xMax() + delta.x;
    if (mn > v.xMin()) offset.x = v.xMin() - mn;
    else if (mx < v.xMax()) offset.x = v.xMax() - mx;
  }
  if (vertical) {
    float mn = c.yMin() + delta.y, mx = c.yMax() + delta.y;
    if (mn > v.yMin()) offset.y = v.yMin() - mn;
    else if (mx < v.yMax()) offset.y = v.yMax() - mx;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 anchored) {
  if (!content) return;
  Vector2 now = content->anchoredPosition();
  if (!horizontal) anchored.x = now.x;
  if (!vertical) anchored.y = now.y;
  // Listeners hear only of real moves, and only after the content has moved, so the position they
  // get is the new one.
  if (anchored == now) return;
  content->setAnchoredPosition(anchored);
  onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() {
  Rect c = ContentBounds(), v = ViewBounds();
  auto along = [](float cMin, float cSize, float vMin, float vSize) {
    // Content from -50, 300 wide, in a view from 0, 100 wide, has room 200 and stands at 50 / 200
    // = 0.25. Without room the answer is just 0 or 1.
    float room = cSize - vSize;
    return room <= 0 ? (vMin > cMin ? 1.0f : 0.0f) : (vMin - cMin) / room;
  };
  return {along(c.xMin(), c.width, v.xMin(), v.width), along(c.yMin(), c.height, v.yMin(), v.height)};
}

void ScrollRect::setNormalizedPosition(Vector2 p) {
  if (!content) return;
  Rect c = ContentBounds(), v = ViewBounds();
  Vector2 pos = content->anchoredPosition();
  // Shifts the content by the gap between its wanted and present lower edge. An axis with no room
  // to scroll is left alone.
  if (c.width > v.width) pos.x += v.xMin() - std::clamp(p.x, 0.0f, 1.0f) * (c.width - v.width) - c.xMin();
  if (c.height > v.height) pos.y += v.yMin() - std::clamp(p.y, 0.0f, 1.0f) * (c.height - v.height) - c.yMin();
  SetContentPosition(pos);
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  dragging_ = true;
  velocity_ = {};
  pointerStart_ = LocalPoint(e.pressPosition);
  contentStart_ = content->anchoredPosition();
  lastPosition_ = contentStart_;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  Vector2 target = contentStart_ + (LocalPoint(e.position) - pointerStart_);
  // The bounds are measured where the content stands now, so the target is passed as a distance
  // from there.
  Vector2 offset = OutOfBounds(target - content->anchoredPosition());
  target += offset;  // nothing for unrestricted content
  if (movementType == MovementType::Elastic) {
    // Pulled past the edge, the content follows at a falling rate.
    Rect v = ViewBounds();
    // The overshoot shown grows ever more slowly and stays below the view's size: pulled 100 past
    // the edge of a view 200 wide, the content shows about 43.
    auto rubber = [](float over, float size) {
      return size <= 0 ? 0.0f : (1 - 1 / (std::fabs(over) * 0.55f / size + 1)) * size * (over < 0 ? -1.0f : 1.0f);
    };
    target.x -= rubber(offset.x, v.width);
    target.y -= rubber(offset.y, v.height);
  }
  SetContentPosition(target);
}

void ScrollRect::OnEndDrag(PointerEventData& /*e*/) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = Time::unscaledDeltaTime();
  Vector2 pos = content->anchoredPosition();
  if (dragging_) {
    // Blends in the latest speed, by a fifth at a 0.02 s frame, so one uneven frame doesn't decide
    // the flick. The check on dt avoids a division by zero.
    if (inertia && dt > 0) velocity_ = Vector2::Lerp(velocity_, (pos - lastPosition_) / dt, std::min(1.0f, dt * 10));
    lastPosition_ = pos;
    return;
  }
  Vector2 offset = OutOfBounds({});
  if (offset == Vector2{} && velocity_ == Vector2{}) return;
  for (int axis = 0; axis < 2; ++axis) {
    float& p = axis == 0 ? pos.x : pos.y;
    float& v = axis == 0 ? velocity_.x : velocity_.y;
    float off = axis == 0 ? offset.x : offset.y;
    if (off != 0 && movementType == MovementType::Elastic) {
      float step = elasticity > 0 ? std::min(1.0f, dt / elasticity) : 1.0f;
      p += off * step;
      v = 0;
      // A share of the remaining way would never quite arrive, so the last half unit is covered at
      // once.
      if (std::fabs(off * (1 - step)) < 0.5f) p += off * (1 - step);
    } else if (off != 0 && movementType == MovementType::Clamped) {
      p += off;
      v = 0;
    } else if (inertia) {
      // Raising the rate to the frame time makes the slowdown independent of the frame rate.
      v *= std::pow(decelerationRate, dt);
      if (std::fabs(v) < 1) v = 0;
      p += v * dt;
    } else {
      v = 0;
    }
  }
  SetContentPosition(pos);
  if (movementType == MovementType::Clamped) {
    // Coasting may have carried the content over an edge in this very frame, so clamped content is
    // checked again.
    Vector2 back = OutOfBounds({});
    if (!(back == Vector2{})) SetContentPosition(content->anchoredPosition() + back);
  }
  lastPosition_ = content->anchoredPosition();
}

}  // namespace engine

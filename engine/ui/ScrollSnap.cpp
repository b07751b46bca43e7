/*
 * Settles a scroll view on one of its pages after a drag. The end of a drag picks the nearest page
 * or, after a flick, a neighbour, and GoToPage stores the content position that centres it.
 * LateUpdate then glides there in place of the base class's scrolling, until the page is reached
 * or a new drag begins.
 */
#include "engine/ui/ScrollSnap.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

int ScrollSnap::pageCount() const {
  int n = 0;
  if (content)
    for (Transform* t : content->children()) n += t->gameObject()->activeSelf() ? 1 : 0;
  return n;
}

RectTransform* ScrollSnap::Page(int index) const {
  if (!content || index < 0) return nullptr;
  int i = 0;
  for (Transform* t : content->children()) {
    if (!t->gameObject()->activeSelf()) continue;
    // Counts active children only, as pageCount does, so hiding a child shifts the index of those
    // after it.
    if (i++ == index) return dynamic_cast<RectTransform*>(t);
  }
  return nullptr;
}

Vector2 ScrollSnap::PositionCentring(int index) {
  RectTransform* page = Page(index);
  RectTransform* view = viewRect();
  if (!page || !view || !content) return content ? content->anchoredPosition() : Vector2{};
  auto c = page->GetWorldCorners();
  Vector3 centre = view->InverseTransformPoint((c[0] + c[2]) * 0.5f);
  Rect v = view->rect();
  Vector2 viewCentre{v.x + v.width / 2, v.y + v.height / 2};
  Vector2 pos = content->anchoredPosition() + (viewCentre - Vector2(centre));
  if (!horizontal) pos.x = content->anchoredPosition().x;
  if (!vertical) pos.y = content->anchoredPosition().y;
  return pos;
}

int ScrollSnap::NearestPage() {
  // Stays the answer when there are no pages; on a tie the lower index wins.
  int best = page_;
  float bestDistance = INFINITY;
  Vector2 now = content ? content->anchoredPosition() : Vector2{};
  for (int i = 0; i < pageCount(); ++i) {
    float d = Vector2::Distance(PositionCentring(i), now);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void ScrollSnap::SetPage(int index) {
  int previous = page_;
  page_ = index;
  if (previous != index) onPageChanged.Invoke(index, previous);
}

bool ScrollSnap::GoToPage(int index, bool animate) {
  if (index < 0 || index >= pageCount()) return false;
  StopMovement();
  target_ = PositionCentring(index);
  // Listeners hear of the new page as the move starts, not when it arrives.
  SetPage(index);
  if (animate) {
    snapping_ = true;
  } else {
    snapping_ = false;
    SetContentPosition(target_);
  }
  return true;
}

void ScrollSnap::OnBeginDrag(PointerEventData& e) {
  snapping_ = false;
  ScrollRect::OnBeginDrag(e);
}

void ScrollSnap::OnEndDrag(PointerEventData& e) {
  ScrollRect::OnEndDrag(e);
  int target = NearestPage();
  // A flick moves on a page even when the nearest one is the same.
  float speed = horizontal ? velocity().x : velocity().y;
  // Negative speed turns to the next index, positive to the previous one. On page 0 a speed of 700
  // asks for page -1, which GoToPage refuses, so the nearest page is used.
  if (target == page_ && std::fabs(speed) >= flickVelocity) target += speed < 0 ? 1 : -1;
  if (!GoToPage(target)) GoToPage(NearestPage());
}

void ScrollSnap::LateUpdate() {
  if (!snapping_ || isDragging() || !content) {
    ScrollRect::LateUpdate();
    return;
  }
  Vector2 now = content->anchoredPosition();
  float step = std::min(1.0f, Time::unscaledDeltaTime() * snapSpeed);
  Vector2 next = now + (target_ - now) * step;
  // Each frame covers only a share of the remaining way, so the glide needs this cut-off to end.
  if (Vector2::Distance(next, target_) < 0.5f) {
    next = target_;
    snapping_ = false;
  }
  SetContentPosition(next);
}

}  // namespace engine

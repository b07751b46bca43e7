/*
 * Derives a rectangle's size from its parent, anchors and size delta, and keeps the transform's
 * local position in step with the anchored position. Sync joins the two: comparing the local
 * position with lastLocal_ tells which side changed, and the other is updated. Setters sync before
 * and after their change, and world queries first sync the chain of rectangles above. Sizes don't
 * depend on positions, so rect() needs no sync.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {
namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform::RectTransform() { setName("RectTransform"); }

RectTransform* RectTransform::Create(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name);
  auto* rt = static_cast<RectTransform*>(go->transform());
  if (parent) rt->SetParent(parent, false);
  return rt;
}

RectTransform* RectTransform::Of(const GameObject* go) {
  return go ? detail::FastCast<RectTransform>(go->transform()) : nullptr;
}

Vector2 RectTransform::ParentSize() const {
  auto* p = detail::FastCast<const RectTransform>(parent());
  if (!p) return {0, 0};
  Rect r = p->rect();
  return {r.width, r.height};
}

Vector2 RectTransform::AnchorReference() const {
  auto* p = detail::FastCast<const RectTransform>(parent());
  if (!p) return {0, 0};
  Rect r = p->rect();
  return AnchorReferenceIn(&r);
}

// The local point that the anchored position is measured from. With a parent rectangle at x -100
// and 200 wide, anchors 0 and 1 and pivot 0.25, it lies at -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReferenceIn(const Rect* parentRect) const {
  if (!parentRect) return {0, 0};
  const Rect& r = *parentRect;
  return Vector2{r.x, r.y} + Mul({r.width, r.height}, Lerp2(anchorMin_, anchorMax_, pivot_));
}

void RectTransform::Sync() {
  auto* p = detail::FastCast<const RectTransform>(parent());
  Rect r = p ? p->rect() : Rect{};
  SyncIn(p ? &r : nullptr);
}

// A local position other than the last one recorded means the object was moved from outside, so
// the anchored position is recomputed. Otherwise x and y are written from the anchors and z is
// kept.
void RectTransform::SyncIn(const Rect* parentRect) {
  Vector3 lp = localPosition();
  Vector2 ref = AnchorReferenceIn(parentRect);
  if (!(lp == lastLocal_)) {
    anchoredPosition_ = Vector2(lp) - ref;  // moved through the transform
  } else {
    lp.x = ref.x + anchoredPosition_.x;
    lp.y = ref.y + anchoredPosition_.y;
    setLocalPosition(lp);
  }
  // Recorded in both branches, or the next call would take this position for another outside move.
  lastLocal_ = lp;
}

// World points pass through the ancestors' local positions, so those are synced too, up to the
// first parent that is no rectangle.
void RectTransform::SyncAncestors() {
  if (auto* p = detail::FastCast<RectTransform>(parent())) p->SyncAncestors();
  Sync();
}

void RectTransform::SyncTree() {
  auto* p = detail::FastCast<const RectTransform>(parent());
  Rect r = p ? p->rect() : Rect{};
  SyncTreeIn(p ? &r : nullptr);
}

// Handing the rectangle down spares each descendant the climb that rect() makes. A child that is
// no rectangle is skipped with everything below it.
void RectTransform::SyncTreeIn(const Rect* parentRect) {
  SyncIn(parentRect);
  const Rect own = RectIn(parentRect);
  for (Transform* c : children())
    if (auto* r = detail::FastCast<RectTransform>(c)) r->SyncTreeIn(&own);
}

void RectTransform::setAnchorMin(Vector2 v) {
  // Takes in an outside move while the old anchors still hold; the second sync then places the
  // transform by the new ones.
  Sync();
  anchorMin_ = v;
  Sync();
}
void RectTransform::setAnchorMax(Vector2 v) {
  Sync();
  anchorMax_ = v;
  Sync();
}
void RectTransform::setPivot(Vector2 v) {
  Sync();
  pivot_ = v;
  Sync();
}
Vector2 RectTransform::anchoredPosition() {
  Sync();
  return anchoredPosition_;
}
void RectTransform::setAnchoredPosition(Vector2 v) {
  Sync();
  anchoredPosition_ = v;
  Sync();
}
void RectTransform::setSizeDelta(Vector2 v) {
  Sync();
  sizeDelta_ = v;
  Sync();
}

Vector2 RectTransform::offsetMin() { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() { return anchoredPosition() + Mul(sizeDelta_, Vector2{1, 1} - pivot_); }

// Keeps the upper-right corner in place. With pivot 0.5, size delta 100 and anchored position 0,
// moving the lower corner from -50 to -30 gives size delta 80 and position 10, so the upper corner
// stays at 50.
void RectTransform::setOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  setAnchoredPosition(anchoredPosition_ + Mul(offset, Vector2{1, 1} - pivot_));
}

void RectTransform::setOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  setAnchoredPosition(anchoredPosition_ + Mul(offset, pivot_));
}

void RectTransform::Stretch() {
  Sync();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
  Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 parent = ParentSize();
  Vector2 d = sizeDelta_;
  if (axis == Axis::Horizontal)
    d.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
  else
    d.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
  setSizeDelta(d);
}

Rect RectTransform::rect() const {
  auto* p = detail::FastCast<const RectTransform>(parent());
  Rect r = p ? p->rect() : Rect{};
  return RectIn(p ? &r : nullptr);
}

Rect RectTransform::RectIn(const Rect* parentRect) const {
  Vector2 parentSize = parentRect ? Vector2{parentRect->width, parentRect->height} : Vector2{0, 0};
  Vector2 size = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
  SyncAncestors();
  std::array<Vector3, 4> c = GetLocalCorners();
  for (Vector3& v : c) v = TransformPoint(v);
  return c;
}

Rect RectTransform::worldRect() {
  auto c = GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& v : c) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Vector2& localPoint) {
  if (!rect) return false;
  rect->GetWorldCorners();  // brings the chain up to date
  localPoint = rect->InverseTransformPoint(Vector3{screenPoint.x, screenPoint.y, rect->position().z});
  return true;
}

bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
  Rect r = rect->rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace RectTransformUtility

}  // namespace engine

/*
 * Keeps a value within a range and shows it through the anchors of the fill and handle. Pointer
 * positions become a fraction of the slider's rectangle, then a value, and all changes end in Set,
 * which cleans the value, updates the visuals and notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

float Slider::Clean(float v) const {
  // The limits may be given in either order. A value that is not finite becomes the lower one.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  float clean = Clean(v);
  bool changed = clean != value_;
  value_ = clean;
  // Runs even for an unchanged value, since a new limit moves the fill and handle too.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::setValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::setMinValue(float v) {
  minValue_ = v;
  // Fits the value to the new limit: raising the minimum to 5 turns a value of 2 into 5 and
  // notifies.
  Set(value_, true);
}
void Slider::setMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
}
void Slider::setWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero.
  return maxValue_ == minValue_ ? 0 : (value_ - minValue_) / (maxValue_ - minValue_);
}
void Slider::setNormalizedValue(float v) { setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::FollowPointer(Vector2 screen) {
  RectTransform* rt = RectTransform::Of(gameObject());
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, local)) return;
  Rect r = rt->rect();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  // For a rectangle from -100, 200 wide, a press at 50 gives 150 / 200 = 0.75, or 0.25 when
  // running right to left.
  float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  setNormalizedValue(t);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
  auto along = [&](Vector2 v, float value) {
    (axis == 0 ? v.x : v.y) = value;
    return v;
  };
  if (RectTransform* fill = fillRect.get()) {
    // The reversed fill grows from the far end: a fraction of 0.25 spans anchors 0.75 to 1.
    // Anchors across the slider are kept.
    fill->setAnchorMin(along(fill->anchorMin(), reverse ? 1 - t : 0));
    fill->setAnchorMax(along(fill->anchorMax(), reverse ? 1 : t));
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = reverse ? 1 - t : t;
    // Equal anchors leave the handle's length along the slider to its size delta.
    handle->setAnchorMin(along(handle->anchorMin(), at));
    handle->setAnchorMax(along(handle->anchorMax(), at));
  }
}

}  // namespace engine

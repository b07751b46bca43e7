#pragma once
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between a minimum and a maximum, set by pressing or dragging
// along the slider; the fill and handle rectangles follow it.
class Slider : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue() const { return minValue_; }
  void setMinValue(float v);
  float maxValue() const { return maxValue_; }
  void setMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);
  float value() const { return value_; }
  void setValue(float v);  // clamped (and rounded); tells the listeners on a change
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float v);

  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  float Clean(float v) const;
  void Set(float v, bool notify);
  void FollowPointer(Vector2 screen);
  void UpdateVisuals();

  float minValue_ = 0, maxValue_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
};

}  // namespace engine

#pragma once
#include "engine/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Scrolls its content inside a viewport by dragging: held to the viewport's
// edges (clamped), pulled back after release (elastic) or free; keeps
// moving and slows down after a flick (inertia). Times are unscaled.
class ScrollRect : public Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this object's rectangle when empty
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to pull back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity left after a second
  Event<Vector2> onValueChanged;    // the normalized position

  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }
  // 0 at the left / bottom end of the content, 1 at the right / top end.
  Vector2 normalizedPosition();
  void setNormalizedPosition(Vector2 p);

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

 protected:
  RectTransform* viewRect() const;
  // The content's rectangle and the view's, in the view's local space.
  Rect ContentBounds();
  Rect ViewBounds();
  // Moves the content (only along the scrolling axes) and tells listeners.
  void SetContentPosition(Vector2 anchored);
  // How far the content, moved by delta, would stand out of the view.
  Vector2 OutOfBounds(Vector2 delta);

 private:
  Vector2 LocalPoint(Vector2 screen);
  bool dragging_ = false;
  Vector2 pointerStart_, contentStart_, velocity_, lastPosition_;
};

}  // namespace engine

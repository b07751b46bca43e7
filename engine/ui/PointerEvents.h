#pragma once
#include "engine/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {

// One pointer's press as the UI follows it.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // screen pixels, y up
  Vector2 delta;          // since the last frame
  Vector2 pressPosition;
  Ref<GameObject> pointerCurrentRaycast;  // the object under the pointer
  Ref<GameObject> pointerPress;           // the object that took the press
  Ref<GameObject> pointerDrag;            // the object that takes drags
  bool dragging = false;
  bool eligibleForClick = false;
};

// Interfaces a component implements to hear pointer events. A press goes to
// the nearest object, from the one hit upward, that has a handler.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine

#pragma once
#include <array>
#include <string>

#include "engine/Transform.h"
#include "engine/math/Color.h"

namespace engine {

class GameObject;

// A transform with a rectangle placed against its parent's rectangle:
// anchors (fractions of the parent's rectangle), a pivot (fraction of its
// own), a position of the pivot from the anchors and a size beyond them.
// Moving the object through its transform position is kept: the anchored
// position follows it.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform();
  // A new scene object with a rectangle transform, under `parent` (kept in
  // place in the parent's local space).
  static RectTransform* Create(const std::string& name, Transform* parent = nullptr);
  static RectTransform* Of(const GameObject* go);

  Vector2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void setPivot(Vector2 v);
  Vector2 anchoredPosition();
  void setAnchoredPosition(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vector2 v);
  // Lower-left and upper-right corners against the anchors.
  Vector2 offsetMin();
  void setOffsetMin(Vector2 v);
  Vector2 offsetMax();
  void setOffsetMax(Vector2 v);
  // Fills the parent: anchors 0..1, no offsets.
  void Stretch();
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // In local space, relative to the pivot.
  Rect rect() const;
  // Bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners();
  // The corners' bounding box in world space (screen pixels on an overlay canvas).
  Rect worldRect();

  // Brings the transform's position in line with the anchors, for this
  // rectangle and everything below it.
  void SyncTree();

 private:
  Vector2 ParentSize() const;
  Vector2 AnchorReference() const;
  // The same, given the parent's rectangle (none: the parent is no rectangle).
  Rect RectIn(const Rect* parentRect) const;
  Vector2 AnchorReferenceIn(const Rect* parentRect) const;
  void Sync();
  void SyncIn(const Rect* parentRect);
  void SyncTreeIn(const Rect* parentRect);  // hands each child its parent's rectangle
  void SyncAncestors();

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_, sizeDelta_{100, 100};
  Vector3 lastLocal_;  // the position this rectangle last wrote
};

namespace RectTransformUtility {
// Whether a screen point (pixels, y up) falls inside the rectangle as drawn.
bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint);
// The screen point in the rectangle's local space.
bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Vector2& localPoint);
}  // namespace RectTransformUtility

}  // namespace engine

/*
 * A box along the object's local axes; its size is kept unscaled, and the scale is applied when a
 * shape is made.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  void setSize(Vector3 s);

  std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
  float thinnestHalfSize(Vector3 scale) const override;

 protected:
  Bounds localBounds() const override;

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace engine

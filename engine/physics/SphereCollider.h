/*
 * A ball collider that keeps its radius unscaled; the object's scale comes in when the shape or
 * its half size is asked for.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);

  std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
  float thinnestHalfSize(Vector3 scale) const override;

 protected:
  Bounds localBounds() const override;

 private:
  float scaledRadius(Vector3 scale) const;
  float radius_ = 0.5f;
};

}  // namespace engine

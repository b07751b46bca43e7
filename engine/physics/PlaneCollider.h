#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An endless plane through the object's position, facing its up axis.
// Only for static and kinematic objects: a falling plane has no mass.
class PlaneCollider : public Collider {
 public:
  std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
  float thinnestHalfSize(Vector3 scale) const override;

 protected:
  Bounds localBounds() const override;
};

}  // namespace engine

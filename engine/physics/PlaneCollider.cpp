#include "engine/physics/PlaneCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

// The centre offset is applied by the body, as for every collider.
std::unique_ptr<btCollisionShape> PlaneCollider::CreateShape(Vector3) const {
  return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
}

float PlaneCollider::thinnestHalfSize(Vector3) const { return 0; }

// A plane has no end; its bounds are a wide flat box.
Bounds PlaneCollider::localBounds() const { return Bounds(center(), {1e4f, 0, 1e4f}); }

}  // namespace engine

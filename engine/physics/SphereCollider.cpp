/*
 * Turns a radius and the object's scale into a Bullet sphere; the largest scale component counts,
 * since the sphere must stay round.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

void SphereCollider::setRadius(float r) {
  radius_ = r < 0 ? 0 : r;
  Changed();
}

// Radius 0.5 at scale (1, 3, 2) gives 1.5.
float SphereCollider::scaledRadius(Vector3 scale) const { return radius_ * std::max({scale.x, scale.y, scale.z}); }

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const {
  return std::make_unique<btSphereShape>(scaledRadius(scale));
}

float SphereCollider::thinnestHalfSize(Vector3 scale) const { return scaledRadius(scale); }

Bounds SphereCollider::localBounds() const { return Bounds(center(), Vector3::one() * (2 * radius_)); }

}  // namespace engine

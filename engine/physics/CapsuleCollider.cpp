/*
 * Builds a Bullet capsule along the chosen axis from a radius and a full height, both kept at zero
 * or above.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

void CapsuleCollider::setRadius(float r) {
  radius_ = r < 0 ? 0 : r;
  Changed();
}

void CapsuleCollider::setHeight(float h) {
  height_ = h < 0 ? 0 : h;
  Changed();
}

void CapsuleCollider::setDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  Changed();
}

float CapsuleCollider::scaledRadius(Vector3 scale) const {
  // The two axes across the capsule; a Bullet capsule has a single radius, so the larger scale
  // wins.
  float a = scale[(direction_ + 1) % 3], b = scale[(direction_ + 2) % 3];
  return radius_ * std::max(a, b);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const {
  float r = scaledRadius(scale);
  // Bullet's height leaves out the caps: height 2 and radius 0.5 give a cylinder of 1, and a
  // height under the diameter gives a plain sphere.
  float cylinder = std::max(0.0f, height_ * scale[direction_] - 2 * r);
  switch (direction_) {
    case X: return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case Z: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default: return std::make_unique<btCapsuleShape>(r, cylinder);
  }
}

float CapsuleCollider::thinnestHalfSize(Vector3 scale) const { return scaledRadius(scale); }

Bounds CapsuleCollider::localBounds() const {
  Vector3 size = Vector3::one() * (2 * radius_);
  size[direction_] = std::max(height_, 2 * radius_);
  return Bounds(center(), size);
}

}  // namespace engine

/*
 * Turns a local size into a Bullet box, which is built from half sizes, and has the body rebuilt
 * when the size changes.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

void BoxCollider::setSize(Vector3 s) {
  size_ = Vector3::Max(s, Vector3::zero());
  Changed();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const {
  Vector3 half = Vector3::Scale(size_, scale) * 0.5f;
  // A box 0.1 thick has a half size of 0.05 and so a margin of 0.025 instead of 0.04.
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // The margin sits inside the box; thin boxes need a thinner one.
  box->setMargin(std::min(0.04f, thinnestHalfSize(scale) * 0.5f));
  return box;
}

float BoxCollider::thinnestHalfSize(Vector3 scale) const {
  Vector3 s = Vector3::Scale(size_, scale);
  return std::min({s.x, s.y, s.z}) * 0.5f;
}

Bounds BoxCollider::localBounds() const { return Bounds(center(), size_); }

}  // namespace engine

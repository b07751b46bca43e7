#include "engine/physics/Collider.h"

#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::setIsTrigger(bool on) {
  isTrigger_ = on;
  Changed();
}

void Collider::setMaterial(const PhysicMaterial& m) {
  material_ = m;
  Changed();
}

void Collider::setCenter(Vector3 c) {
  center_ = c;
  Changed();
}

Bounds Collider::bounds() const {
  Bounds local = localBounds();
  Transform* t = transform();
  if (!t) return local;
  Vector3 lo = local.min(), hi = local.max();
  Bounds world(t->TransformPoint(lo), Vector3::zero());
  for (int i = 1; i < 8; ++i)
    world.Encapsulate(t->TransformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
  return world;
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

void Collider::OnEnable() { Changed(); }
void Collider::OnDisable() { Changed(); }

void Collider::Changed() {
  if (gameObject()) detail::PhysicsWorld::Get().MarkDirty(gameObject());
}

}  // namespace engine

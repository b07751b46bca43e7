/*
 * Setters, enabling and disabling mark the object dirty in the physics world, which rebuilds its
 * bodies later rather than at once, so several changes in a row cost one rebuild.
 */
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
  Transform* t = transform();
  if (!t) return localBounds();
  return localBounds().Mapped([t](Vector3 p) { return t->TransformPoint(p); });
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

void Collider::OnEnable() { Changed(); }
void Collider::OnDisable() { Changed(); }

void Collider::Changed() {
  // A collider not yet on an object has no body to rebuild.
  if (gameObject()) detail::PhysicsWorld::Get().MarkDirty(gameObject());
}

}  // namespace engine

#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Rigidbody;

// One point where two colliders touch, seen from the receiver: the normal
// points away from the other collider's surface.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float separation = 0;  // negative while overlapping
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

// A contact as the receiving object sees it: everything names the other
// side. Handles, so a listener may keep it past the callback.
struct Collision {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // empty for a static collider
  Ref<GameObject> gameObject;
  Ref<Transform> transform;
  std::string tag;  // the other object's tag when the contact began
  std::vector<ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  ContactPoint GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine

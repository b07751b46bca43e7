#pragma once
// The physics world's record of one Bullet body; internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

enum class BodyKind { Static, Kinematic, Dynamic };

// Gives Bullet the pose a kinematic body must reach in the coming step, so
// that it gets the velocity that pushes what it meets.
struct KinematicMotion : btMotionState {
  btTransform pose = btTransform::getIdentity();
  void getWorldTransform(btTransform& t) const override { t = pose; }
  void setWorldTransform(const btTransform&) override {}
};

struct PhysicsBody {
  uint64_t ownerId = 0;
  Ref<GameObject> owner;
  Ref<Rigidbody> rigidbody;             // the body's own, or the one a trigger rides with
  std::vector<Ref<Collider>> colliders;  // by compound child index
  uint64_t groupId = 0;                  // bodies of one rigid group never collide
  BodyKind kind = BodyKind::Static;
  bool trigger = false;
  PhysicMaterial material;
  float thinnest = 0;  // smallest half size, for sweeping fast bodies

  std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the root shape first
  std::unique_ptr<KinematicMotion> motion;
  std::unique_ptr<btRigidBody> body;

  Vector3 scale;  // the object's scale the shapes were made at
  // The transform pose as last applied, to notice scripted moves.
  Vector3 syncedPosition;
  Quaternion syncedRotation;
  // Kinematic moves of the step: from where the body was to where it goes.
  Vector3 fromPosition, targetPosition;
  Quaternion fromRotation, targetRotation;
  bool hasTargetPosition = false, hasTargetRotation = false;

  Collider* ColliderAt(int childIndex) const {
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < colliders.size())
      return colliders[static_cast<size_t>(childIndex)].get();
    return colliders.empty() ? nullptr : colliders.front().get();
  }
  static PhysicsBody* Of(const btCollisionObject* o) {
    return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
  }
};

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace engine::detail

/*
 * Keeps a component's settings and velocities and passes changes on to the Bullet body that the
 * physics world holds for its object. Changing mass, gravity or the kinematic flag only marks the
 * object dirty; the next call that needs the body goes through body(), which flushes pending
 * rebuilds first. Velocities live twice: a dynamic body's own value is the one read, and the
 * stored copy answers while there is no such body. Forces and torques become velocity changes at
 * once and end in the two velocity setters.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {

// An endless value would wreck the whole world: refuse it, keep the old one.
bool Accept(bool finite, const Rigidbody& rb, const char* what) {
  if (finite) return true;
  Debug::LogError(std::string("Rigidbody ") + what + " of '" + (rb.gameObject() ? rb.gameObject()->name() : "") +
                  "' set to a value that is not finite; it keeps the one it had");
  return false;
}

bool Finite(Quaternion q) { return Vector3(q.x, q.y, q.z).isFinite() && std::isfinite(q.w); }

}  // namespace

// Reads the original's body directly: a copy is made while templates are
// instantiated, when the world must not be rebuilt.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      s_(other.s_),
      velocity_(other.body_ ? FromBt(other.body_->body->getLinearVelocity()) : other.velocity_),
      angularVelocity_(other.body_ ? FromBt(other.body_->body->getAngularVelocity()) : other.angularVelocity_) {}

void Rigidbody::setMass(float m) {
  // A mass of zero means a static body to Bullet and would divide by zero in AddForce. The
  // comparison is false for NaN as well, so that also ends as 1e-7.
  s_.mass = m > 1e-7f ? m : 1e-7f;
  Changed();
}

void Rigidbody::setUseGravity(bool on) {
  s_.useGravity = on;
  Changed();
}

void Rigidbody::setIsKinematic(bool on) {
  // Setting the same value again stops here, so it neither asks for a rebuild nor clears a
  // velocity stored while kinematic.
  if (on == s_.isKinematic) return;
  s_.isKinematic = on;
  if (on) velocity_ = angularVelocity_ = Vector3::zero();
  Changed();
}

void Rigidbody::OnEnable() { Changed(); }
void Rigidbody::OnDisable() { Changed(); }

void Rigidbody::Changed() {
  if (gameObject()) detail::PhysicsWorld::Get().MarkDirty(gameObject());
}

detail::PhysicsBody* Rigidbody::body() const {
  // Pending rebuilds first, so a body added this frame answers at once.
  if (gameObject()) detail::PhysicsWorld::Get().Flush();
  // Read only after the flush, which may have replaced it; null while the object has no body.
  return body_;
}

btRigidBody* Rigidbody::dynamicBody() const {
  detail::PhysicsBody* b = body();
  return b && b->kind == detail::BodyKind::Dynamic ? b->body.get() : nullptr;
}

Vector3 Rigidbody::velocity() const {
  btRigidBody* b = dynamicBody();
  return b ? FromBt(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vector3 v) {
  if (!Accept(v.isFinite(), *this, "velocity")) return;
  // Stored even without a dynamic body, so the value can be read back meanwhile.
  velocity_ = v;
  if (btRigidBody* b = dynamicBody()) {
    b->setLinearVelocity(ToBt(v));
    // A sleeping body would not move with its new velocity until woken. Zero is no reason to wake
    // it, so a resting body sleeps on.
    if (v != Vector3::zero()) b->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  btRigidBody* b = dynamicBody();
  return b ? FromBt(b->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 w) {
  if (!Accept(w.isFinite(), *this, "angular velocity")) return;
  angularVelocity_ = w;
  if (btRigidBody* b = dynamicBody()) {
    b->setAngularVelocity(ToBt(w));
    if (w != Vector3::zero()) b->activate(true);
  }
}

Vector3 Rigidbody::position() const {
  detail::PhysicsBody* b = body();
  // A pending target reads as the current position, so moves add up: from x = 1, two calls of
  // MovePosition(position() + 1 along x) before a step aim at 3.
  if (b && b->hasTargetPosition) return b->targetPosition;
  return b ? FromBt(b->body->getWorldTransform().getOrigin()) : (transform() ? transform()->position() : Vector3{});
}

void Rigidbody::setPosition(Vector3 p) {
  if (!transform() || !Accept(p.isFinite(), *this, "position")) return;
  // The transform moves first because Teleport takes the pose from it. A pending target is then
  // dropped, or position() would go on returning it.
  transform()->setPosition(p);
  if (detail::PhysicsBody* b = body()) {
    b->hasTargetPosition = false;
    detail::PhysicsWorld::Get().Teleport(*b);
  }
}

Quaternion Rigidbody::rotation() const {
  detail::PhysicsBody* b = body();
  if (b && b->hasTargetRotation) return b->targetRotation;
  return b ? FromBt(b->body->getWorldTransform().getRotation())
           : (transform() ? transform()->rotation() : Quaternion::identity());
}

void Rigidbody::setRotation(Quaternion q) {
  if (!transform() || !Accept(Finite(q), *this, "rotation")) return;
  transform()->setRotation(q);
  if (detail::PhysicsBody* b = body()) {
    b->hasTargetRotation = false;
    detail::PhysicsWorld::Get().Teleport(*b);
  }
}

void Rigidbody::MovePosition(Vector3 p) {
  if (!Accept(p.isFinite(), *this, "position")) return;
  detail::PhysicsBody* b = body();
  if (!b || b->kind != detail::BodyKind::Kinematic) return setPosition(p);
  b->targetPosition = p;
  b->hasTargetPosition = true;
}

void Rigidbody::MoveRotation(Quaternion q) {
  if (!Accept(Finite(q), *this, "rotation")) return;
  detail::PhysicsBody* b = body();
  if (!b || b->kind != detail::BodyKind::Kinematic) return setRotation(q);
  b->targetRotation = q.normalized();
  b->hasTargetRotation = true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // Without this the force would pile up in the stored velocity, since setVelocity also works
  // without a dynamic body.
  if (s_.isKinematic) return;
  // Applied to the velocity at once: the coming step integrates it.
  float dt = Time::fixedDeltaTime();
  // With mass 2, a force of 10 and a step of 0.02, Force adds 0.1 to the velocity, Acceleration
  // 0.2, Impulse 5 and VelocityChange 10.
  switch (mode) {
    case ForceMode::Force: force = force * (dt / s_.mass); break;
    case ForceMode::Acceleration: force = force * dt; break;
    case ForceMode::Impulse: force = force / s_.mass; break;
    case ForceMode::VelocityChange: break;
  }
  setVelocity(velocity() + force);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  btRigidBody* b = dynamicBody();
  // The inertia comes from the body, so a torque without one is dropped, unlike a force.
  if (!b) return;
  float dt = Time::fixedDeltaTime();
  btVector3 t = ToBt(torque);
  bool massScaled = mode == ForceMode::Force || mode == ForceMode::Impulse;
  btVector3 dw = massScaled ? b->getInvInertiaTensorWorld() * t : t;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) dw *= dt;
  setAngularVelocity(angularVelocity() + FromBt(dw));
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = dynamicBody();
  return b && !b->isActive();
}

void Rigidbody::Sleep() {
  if (btRigidBody* b = dynamicBody()) {
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = dynamicBody()) b->activate(true);
}

}  // namespace engine

#pragma once
#include "engine/Component.h"
#include "engine/math/Quaternion.h"

class btRigidBody;

namespace engine {

namespace detail {
struct PhysicsBody;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Makes its object's colliders one moving body. Dynamic bodies fall, bounce
// and are swept so that fast ones do not pass through thin colliders;
// kinematic ones follow their transform or MovePosition and push dynamic
// bodies. Velocities are in units and radians per second.
class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);  // settings and velocities, not the body

  float mass() const { return s_.mass; }
  void setMass(float m);
  float drag() const { return s_.drag; }
  void setDrag(float d) { s_.drag = d < 0 ? 0 : d; }
  float angularDrag() const { return s_.angularDrag; }
  void setAngularDrag(float d) { s_.angularDrag = d < 0 ? 0 : d; }
  float maxAngularVelocity() const { return s_.maxAngularVelocity; }
  void setMaxAngularVelocity(float v) { s_.maxAngularVelocity = v < 0 ? 0 : v; }
  bool useGravity() const { return s_.useGravity; }
  void setUseGravity(bool on);
  bool isKinematic() const { return s_.isKinematic; }
  void setIsKinematic(bool on);

  Vector3 velocity() const;
  void setVelocity(Vector3 v);
  Vector3 angularVelocity() const;
  void setAngularVelocity(Vector3 w);

  // The body's pose; setting it teleports the body and its transform.
  Vector3 position() const;
  void setPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion q);
  // Kinematic bodies reach the pose over the next step, pushing what is in
  // the way; dynamic ones are teleported.
  void MovePosition(Vector3 p);
  void MoveRotation(Quaternion q);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

  // --- used by the physics world ---
  struct Settings {
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7;
    bool useGravity = true;
    bool isKinematic = false;
  };
  const Settings& settings() const { return s_; }
  detail::PhysicsBody* body() const;
  void setBody(detail::PhysicsBody* b) { body_ = b; }
  // Velocities kept while the body is out of the world.
  Vector3 storedVelocity() const { return velocity_; }
  Vector3 storedAngularVelocity() const { return angularVelocity_; }
  void storeVelocities(Vector3 v, Vector3 w) {
    velocity_ = v;
    angularVelocity_ = w;
  }

 private:
  void Changed();
  btRigidBody* dynamicBody() const;  // null unless a moving body is in the world
  Settings s_;
  Vector3 velocity_, angularVelocity_;
  detail::PhysicsBody* body_ = nullptr;
};

}  // namespace engine

#pragma once
// Small builders for physics tests: a ball, boxes and a contact recorder.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "testkit/EngineFixture.h"

namespace physics_test {

using namespace engine;

// Counts the contact callbacks its object gets, with the other's tag.
struct ContactLog : Component {
  std::vector<std::string> enters, exits, triggerEnters, triggerExits;
  std::vector<Collision> collisions;
  void OnCollisionEnter(const Collision& c) override {
    enters.push_back(c.tag);
    collisions.push_back(c);
  }
  void OnCollisionExit(const Collision& c) override { exits.push_back(c.tag); }
  void OnTriggerEnter(Collider* other) override { triggerEnters.push_back(other->gameObject()->tag()); }
  void OnTriggerExit(Collider* other) override { triggerExits.push_back(other->gameObject()->tag()); }
};

inline constexpr float kStep = 0.008f;
inline constexpr float kBallRadius = 0.11f;

inline Rigidbody* MakeBall(Vector3 at, bool gravity = false) {
  GameObject* go = GameObject::Create("Ball");
  go->setTag("Ball");
  go->transform()->setPosition(at);
  go->AddComponent<SphereCollider>()->setRadius(kBallRadius);
  auto* rb = go->AddComponent<Rigidbody>();
  rb->setMass(0.45f);
  rb->setUseGravity(gravity);
  rb->setAngularDrag(0);
  return rb;
}

inline GameObject* MakeBox(const std::string& tag, Vector3 at, Vector3 size) {
  GameObject* go = GameObject::Create(tag);
  go->setTag(tag);
  go->transform()->setPosition(at);
  go->AddComponent<BoxCollider>()->setSize(size);
  return go;
}

// A fresh engine stepping physics once per frame at the game's step.
class PhysicsTest : public testkit::EngineTest {
 protected:
  PhysicsTest() { Time::setFixedDeltaTime(kStep); }
  void Steps(int n) { Frames(n, kStep); }
};

}  // namespace physics_test

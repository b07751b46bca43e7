#pragma once
// A small goal-mouth scene for the keeper's tests: a ball with its body, the
// prediction marker on the goal plane, two posts and the keeper rig.
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/scene/KeeperBuilder.h"
#include "game/shooting/BallTarget.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeper.h"
#include "game/shooting/GoalKeeperClone.h"
#include "game/shooting/GoalKeeperHorizontalFly.h"
#include "game/shooting/GoalKeeperLevel.h"
#include "game/shooting/Pole.h"
#include "game/shooting/Shoot.h"
#include "testkit/EngineFixture.h"

namespace keeper_test {

using engine::Vector3;

inline constexpr float kStep = 0.008f;  // the game's physics step
inline constexpr float kPostX = 3.66f;

class KeeperTest : public testkit::EngineTest {
 protected:
  KeeperTest() {
    engine::Time::setFixedDeltaTime(kStep);
    engine::GameObject* ballGo = engine::GameObject::Create("Ball");
    ballGo->setTag("Ball");
    ballGo->AddComponent<engine::SphereCollider>()->setRadius(0.11f);
    ball = ballGo->AddComponent<engine::Rigidbody>();
    ball->setMass(0.45f);
    ball->setUseGravity(false);  // straight flights keep the prediction exact
    ball->setPosition({0, 0.16f, -20});

    marker = engine::GameObject::Create("BallTarget")->transform();
    endPoint = engine::GameObject::Create("EndPoint")->transform();
    endPoint->setRotation(engine::Quaternion::Euler(90, 0, 0));  // up axis along +z: the goal plane
    auto* predictor = engine::GameObject::Create("Predictor")->AddComponent<BallTarget>();
    predictor->_ball = ballGo->transform();
    predictor->_ballTarget = marker;
    predictor->_endPoint = endPoint;

    poleLeft = MakePost("PoleLeft", -kPostX);
    poleRight = MakePost("PoleRight", kPostX);
    rig = BuildKeeper({ballGo->transform(), marker, endPoint, poleLeft, poleRight, nullptr});
    keeper = rig.keeper->GetComponent<GoalKeeper>();
    fly = rig.keeper->GetComponent<GoalKeeperHorizontalFly>();
    levels = rig.keeper->GetComponent<GoalKeeperLevel>();
    animator = rig.keeper->GetComponent<engine::Animator>();
    clone = rig.clone->GetComponent<GoalKeeperClone>();
    Steps(1);  // first frames: handlers added, AI control taken (level 0)
  }

  static engine::Transform* MakePost(const char* name, float x) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->setPosition({x, 1.22f, 0});
    auto* c = go->AddComponent<engine::CapsuleCollider>();
    c->setRadius(0.06f);
    c->setHeight(2.44f);
    go->AddComponent<Pole>();
    return go->transform();
  }

  void Steps(int n) { Frames(n, kStep); }

  // Places the ball, lets the keeper take its place, then kicks it at the
  // point `aim` of the goal plane with the forward speed `speed`.
  void PlaceAndKick(Vector3 from, Vector3 aim, float speed) {
    Place(from);
    Vector3 d = aim - from;
    Kick(d * (speed / d.z));
  }
  void Place(Vector3 at) {
    ball->setVelocity({});
    ball->setPosition(at);
    Steps(1);
    keeper->reset();
    Steps(1);
  }
  void Kick(Vector3 velocity) {
    ball->setVelocity(velocity);
    Shoot::EventShoot();
  }
  void FinishShot() { GoalDetermine::EventFinishShoot(false, Area::None); }

  std::string State() const {
    auto s = animator->GetCurrentAnimatorStateInfo(0);
    return s.name;
  }
  float SaveLength() const { return rig.clone->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).length; }

  engine::Rigidbody* ball = nullptr;
  engine::Transform *marker = nullptr, *endPoint = nullptr, *poleLeft = nullptr, *poleRight = nullptr;
  KeeperRig rig;
  GoalKeeper* keeper = nullptr;
  GoalKeeperHorizontalFly* fly = nullptr;
  GoalKeeperLevel* levels = nullptr;
  engine::Animator* animator = nullptr;
  GoalKeeperClone* clone = nullptr;
};

}  // namespace keeper_test

/*
 * Runs small physics scenes and checks where bodies end up, how fast they move and what they
 * touched. MakeBall and MakeBox build the scene, a setter or push sets it going, and Steps()
 * advances one physics step of 0.008 seconds per frame, so 125 steps make one second. Expected
 * values are worked out by hand from that step, with tolerances for the simulation's own error.
 * The parameterised suite fires fast balls at thin boxes, and the last test replays a whole scene
 * to compare every position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"

namespace physics_test {
namespace {

// Distance from a point to the surface of an axis-aligned box, 0 for a point inside it. Each axis
// contributes just the part beyond the half size: for a box 0.1 deep at the origin, a point at z =
// -0.16 gives 0.16 - 0.05 = 0.11, which is a ball exactly touching.
float DistanceToBox(Vector3 p, Vector3 center, Vector3 size) {
  Vector3 d = p - center, h = size * 0.5f;
  Vector3 out{std::fmax(std::fabs(d.x) - h.x, 0.0f), std::fmax(std::fabs(d.y) - h.y, 0.0f),
              std::fmax(std::fabs(d.z) - h.z, 0.0f)};
  return out.magnitude();
}

struct Kick {
  const char* target;
  Vector3 size;  // of the obstacle at the origin
  float speed;
  float angle;  // degrees off the obstacle's normal, in the ground plane
};

class ThinObstacle : public PhysicsTest, public ::testing::WithParamInterface<Kick> {};

// The ball may sink into the obstacle by less than one substep's travel,
// never by half its radius, and it never ends up on the far side.
TEST_P(ThinObstacle, KickNeverTunnels) {
  const Kick k = GetParam();
  MakeBox(k.target, Vector3::zero(), k.size);
  float a = k.angle * Mathf::Deg2Rad;
  Vector3 dir{std::sin(a), 0, std::cos(a)};
  // Starting 1.5 back along the kick's own direction aims each kick at the obstacle's centre,
  // whatever the angle.
  Rigidbody* ball = MakeBall(dir * -1.5f);
  auto* log = ball->gameObject()->AddComponent<ContactLog>();
  ball->setVelocity(dir * k.speed);
  float closest = 1e9f;
  for (int i = 0; i < 125; ++i) {
    // One step at a time, so that the closest approach is seen after every step. At speed 60 a
    // step covers 0.48, more than the box's depth plus the ball's diameter (0.1 + 0.22), so a ball
    // checked only at its step positions could jump clean over.
    Steps(1);
    closest = std::fmin(closest, DistanceToBox(ball->position(), Vector3::zero(), k.size));
  }
  EXPECT_GT(closest, kBallRadius * 0.5f) << "the ball went into the " << k.target;
  EXPECT_LT(ball->position().z, 0.0f) << "the ball passed the " << k.target;
  // A second entry would mean that the ball lost contact and hit the obstacle again.
  ASSERT_EQ(log->enters.size(), 1u);
  EXPECT_EQ(log->enters[0], k.target);
}

std::vector<Kick> Kicks() {
  std::vector<Kick> out;
  for (float speed : {10.0f, 18.0f, 25.0f, 30.0f, 45.0f, 60.0f}) {
    out.push_back({"Obstacle", {0.1f, 2.4f, 0.1f}, speed, 0});  // a post, head on
    for (float angle : {0.0f, 25.0f, 50.0f}) {
      out.push_back({"Net", {7.3f, 2.4f, 0.1f}, speed, angle});
      // The wall is only 0.5 wide, so its angles are cut to 0, 7.5 and 15 degrees to keep the ball
      // meeting its front.
      out.push_back({"Wall", {0.5f, 1.8f, 0.1f}, speed, angle * 0.3f});
    }
  }
  return out;
}

// The casts drop fractions, so 7.5 degrees shows as 7. GoogleTest needs unique names within a
// suite, so new kicks must still differ in target, whole speed or whole angle.
INSTANTIATE_TEST_SUITE_P(Kicks, ThinObstacle, ::testing::ValuesIn(Kicks()), [](const ::testing::TestParamInfo<Kick>& p) {
  return std::string(p.param.target) + "_" + std::to_string(static_cast<int>(p.param.speed)) + "_" +
         std::to_string(static_cast<int>(p.param.angle));
});

TEST_F(PhysicsTest, FastBallStopsAtAThinCapsulePost) {
  GameObject* post = GameObject::Create("Post");
  post->setTag("Obstacle");
  auto* capsule = post->AddComponent<CapsuleCollider>();
  capsule->setRadius(0.05f);
  capsule->setHeight(2.4f);
  Rigidbody* ball = MakeBall({0, 0, -1.5f});
  ball->setVelocity({0, 0, 30});
  Steps(60);
  // Touching happens at z = -(0.05 + 0.11) = -0.16; the limit leaves room for slight sinking but
  // not for reaching the post's axis.
  EXPECT_LT(ball->position().z, -0.1f);
}

TEST_F(PhysicsTest, GravityAndScriptedVelocity) {
  Rigidbody* ball = MakeBall({0, 10, 0}, true);
  Steps(125);  // one second
  EXPECT_NEAR(ball->velocity().y, -9.81f, 0.05f);
  EXPECT_NEAR(ball->position().y, 10 - 0.5f * 9.81f, 0.1f);
  EXPECT_EQ(ball->transform()->position(), ball->position());

  // Read back with no step in between: setters show at once.
  ball->setVelocity({0, 0, 24});
  ball->setAngularVelocity({0, 5, 0});
  EXPECT_EQ(ball->velocity(), Vector3(0, 0, 24));
  EXPECT_EQ(ball->angularVelocity(), Vector3(0, 5, 0));
}

TEST_F(PhysicsTest, EndlessValuesAreRefusedWithAnError) {
  Rigidbody* ball = MakeBall({0, 0, 0});
  ball->setVelocity({0, 0, 24});
  ball->setVelocity({-INFINITY, 0, 24});  // a kick aimed straight sideways
  ball->setAngularVelocity({0, NAN, 0});
  ball->setPosition({INFINITY, 0, 0});
  // The whole vector is refused, not just its endless part, so the earlier velocity stays. Three
  // refused calls make three errors.
  EXPECT_EQ(ball->velocity(), Vector3(0, 0, 24));
  EXPECT_EQ(ball->angularVelocity(), Vector3::zero());
  EXPECT_EQ(log.Count(LogType::Error), 3u);
  EXPECT_TRUE(log.Contains("velocity of 'Ball'"));
  Steps(10);
  EXPECT_TRUE(ball->position().isFinite());
}

TEST_F(PhysicsTest, AngularVelocityIsCappedAndDragSlows) {
  Rigidbody* ball = MakeBall({0, 0, 0});
  ball->setAngularVelocity({0, 20, 0});
  ball->setDrag(1);
  ball->setVelocity({10, 0, 0});
  Steps(1);
  // The 20 asked for is capped at 7. MakeBall sets angular drag to 0, so drag takes nothing off
  // that value.
  EXPECT_NEAR(ball->angularVelocity().magnitude(), 7.0f, 1e-3f);
  EXPECT_NEAR(ball->velocity().x, 10 * (1 - kStep), 1e-3f);
}

TEST_F(PhysicsTest, BallRestsOnGroundAndBounces) {
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<PlaneCollider>();
  Rigidbody* ball = MakeBall({0, 2, 0}, true);
  Steps(400);
  EXPECT_NEAR(ball->position().y, kBallRadius, 0.02f);

  PhysicMaterial bouncy;
  bouncy.bounciness = 0.8f;
  ball->GetComponent<SphereCollider>()->setMaterial(bouncy);
  ball->setPosition({0, 2, 0});
  ball->setVelocity(Vector3::zero());
  float highest = 0, lastVy = 0;
  bool landed = false;
  for (int i = 0; i < 200; ++i) {
    Steps(1);
    float vy = ball->velocity().y;
    // A fall faster than 1 that turns upwards is a real bounce; tiny jitters of a resting ball do
    // not count. Heights matter only from then on, or the starting height of 2 would be the
    // highest.
    if (lastVy < -1 && vy > 0) landed = true;
    if (landed) highest = std::fmax(highest, ball->position().y);
    lastVy = vy;
  }
  // Average of 0.8 and 0: about 0.4 of the speed back, 0.16 of the height.
  EXPECT_GT(highest, 0.2f);
  // The ball's centre falls 2 - 0.11 = 1.89, so it should rise to about 0.11 + 0.16 * 1.89 = 0.41,
  // in the middle of the window.
  EXPECT_LT(highest, 0.6f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByMassAndStep) {
  Rigidbody* ball = MakeBall({0, 0, 0});
  ball->setMass(0.5f);
  // With mass 0.5 and a step of 0.008, a push of 1 gives 0.016 as a force, 0.008 as an
  // acceleration, 2 as an impulse and 1 as a velocity change. The result is read without stepping.
  struct Case {
    ForceMode mode;
    float expected;  // velocity change for a push of 1
  } cases[] = {{ForceMode::Force, kStep / 0.5f},
               {ForceMode::Acceleration, kStep},
               {ForceMode::Impulse, 1 / 0.5f},
               {ForceMode::VelocityChange, 1}};
  for (const Case& c : cases) {
    ball->setVelocity(Vector3::zero());
    ball->AddForce({1, 0, 0}, c.mode);
    EXPECT_NEAR(ball->velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
  }
  // The last case left the ball moving at 1, so the zero below also shows that a kinematic body
  // does not report its old velocity.
  ball->setIsKinematic(true);
  ball->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  EXPECT_EQ(ball->velocity(), Vector3::zero());
}

TEST_F(PhysicsTest, RebuildKeepsVelocity) {
  Rigidbody* ball = MakeBall({0, 0, 0});
  ball->setVelocity({0, 0, 5});
  Steps(2);
  ball->setMass(2);  // rebuilds the body
  Steps(1);
  EXPECT_NEAR(ball->velocity().z, 5, 1e-4f);
  // Two steps before the rebuild and one after: 3 * 0.008 * 5 = 0.12, so the position has to
  // survive as well.
  EXPECT_NEAR(ball->position().z, 3 * kStep * 5, 1e-3f);
}

TEST_F(PhysicsTest, ScaledCollidersGrowWithTheirObject) {
  GameObject* wall = MakeBox("Wall", {0, 0, 5}, {1, 1, 0.2f});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, hit, 100));
  // The ray runs at x = 1. Unscaled, the wall reaches x = 0.5 and is missed; scaled by 4 it
  // reaches 2. Its front face lies at 5 - 0.1 = 4.9, and the ray sees the new size without a step.
  wall->transform()->setLocalScale({4, 1, 1});
  ASSERT_TRUE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
}

TEST_F(PhysicsTest, InactiveObjectsLeaveTheWorld) {
  GameObject* wall = MakeBox("Wall", {0, 0, 1}, {4, 4, 0.2f});
  Rigidbody* ball = MakeBall({0, 0, 0});
  ball->setVelocity({0, 0, 10});
  wall->SetActive(false);
  // 40 steps at speed 10 cover 3.2, well past the wall at z = 1 if nothing stops the ball.
  Steps(40);
  EXPECT_GT(ball->position().z, 2);
  wall->SetActive(true);
  ball->setPosition({0, 0, 0});
  Steps(40);
  EXPECT_LT(ball->position().z, 1);
}

TEST_F(PhysicsTest, KinematicHandPushesRestingBall) {
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<PlaneCollider>();
  Rigidbody* ball = MakeBall({0, kBallRadius, 0}, true);
  Steps(250);  // settles and may fall asleep
  ASSERT_NEAR(ball->velocity().magnitude(), 0, 0.05f);

  GameObject* hand = MakeBox("Player", {-0.5f, 0.15f, 0}, {0.2f, 0.2f, 0.2f});
  auto* body = hand->AddComponent<Rigidbody>();
  body->setIsKinematic(true);
  for (int i = 0; i < 60; ++i) {
    // Each target builds on the position the body has reached, so a step that fell short would
    // show in the final check. Moving 2 * kStep per step is a speed of 2.
    body->MovePosition(body->position() + Vector3{2 * kStep, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(hand->transform()->position().x, -0.5f + 120 * kStep, 1e-3f);
  body->MoveRotation(Quaternion::Euler(0, 30, 0));
  EXPECT_NEAR(Quaternion::Angle(body->rotation(), Quaternion::Euler(0, 30, 0)), 0, 0.01f);  // the target
  Steps(1);
  EXPECT_NEAR(Quaternion::Angle(hand->transform()->rotation(), Quaternion::Euler(0, 30, 0)), 0, 0.1f);
  EXPECT_GT(ball->position().x, 0.2f);
  EXPECT_GT(ball->velocity().x, 1.0f);
}

TEST_F(PhysicsTest, KinematicMovedByItsTransformPushesToo) {
  Rigidbody* ball = MakeBall({0, 0, 0});
  GameObject* hand = MakeBox("Player", {-0.5f, 0, 0}, {0.2f, 0.2f, 0.2f});
  hand->AddComponent<Rigidbody>()->setIsKinematic(true);
  for (int i = 0; i < 40; ++i) {
    // No MovePosition here: the push has to come from the transform's change between steps, 0.024
    // per step or a speed of 3.
    hand->transform()->Translate({3 * kStep, 0, 0}, Space::World);
    Steps(1);
  }
  EXPECT_GT(ball->velocity().x, 2.0f);
}

std::vector<Vector3> KickTrajectory() {
  std::vector<Vector3> out;
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<PlaneCollider>();
  MakeBox("Obstacle", {0.3f, 1, 0}, {0.1f, 2.4f, 0.1f});
  MakeBox("Net", {0, 1, 2}, {7, 2.4f, 0.1f});
  Rigidbody* ball = MakeBall({0, 0.16f, -10}, true);
  ball->setVelocity({0.4f, 3, 24});
  ball->setAngularVelocity({0, 3, 0});
  for (int i = 0; i < 150; ++i) {
    engine::Engine::Instance().Frame(kStep);
    out.push_back(ball->position());
  }
  return out;
}

TEST_F(PhysicsTest, SameInputsSameTrajectory) {
  std::vector<Vector3> first = KickTrajectory();
  // The old engine is destroyed before the new one is built; the assignment alone would create the
  // second while the first still existed.
  eng.reset();
  eng = std::make_unique<engine::Engine>(engine::Engine::Config{clock, kStep});
  std::vector<Vector3> second = KickTrajectory();
  ASSERT_EQ(first.size(), second.size());
  // Compared exactly, with no tolerance, so the smallest rounding difference between the runs
  // fails at the step where it appears.
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "step " << i;
}

}  // namespace
}  // namespace physics_test

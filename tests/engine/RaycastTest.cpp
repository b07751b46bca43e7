/*
 * Casts rays through a small scene and checks which collider answers first. SetUp lines up a ball
 * on layer 8, a thin box and a second box at z 2, 5 and 8, so leaving one object out of a query
 * moves the hit to the next one behind it. Most tests depend on that order.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

class RaycastTest : public PhysicsTest {
 protected:
  void SetUp() override {
    ball = MakeBall({0, 0, 2});
    ball->gameObject()->setLayer(8);
    aim = MakeBox("Aim", {0, 0, 5}, {20, 20, 0.2f});
    wall = MakeBox("Wall", {0, 0, 8}, {2, 2, 0.2f});
  }
  Rigidbody* ball = nullptr;
  GameObject* aim = nullptr;
  GameObject* wall = nullptr;
};

TEST_F(RaycastTest, HitsTheNearestCollider) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider.get(), ball->GetComponent<Collider>());
  EXPECT_EQ(hit.transform(), ball->transform());
  EXPECT_EQ(hit.rigidbody(), ball);
  EXPECT_NEAR(hit.distance, 2 - kBallRadius, 1e-3f);
  EXPECT_NEAR(hit.point.z, 2 - kBallRadius, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
}

TEST_F(RaycastTest, MaskSkipsTheBallsLayer) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, ~(1 << 8)));
  EXPECT_EQ(hit.transform(), aim->transform());
  // The box is 0.2 thick and centred at z 5, so its near face lies at 5 - 0.1 = 4.9.
  EXPECT_NEAR(hit.point.z, 4.9f, 1e-3f);
  EXPECT_FALSE(hit.rigidbody());
}

TEST_F(RaycastTest, MaximumDistanceAndDirection) {
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 1.5f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit, 100));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero(), hit, 100));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));  // no limit
}

TEST_F(RaycastTest, TriggersHitOnlyWhenAsked) {
  aim->GetComponent<Collider>()->setIsTrigger(true);
  RaycastHit hit;
  int mask = ~(1 << 8);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, mask, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.transform(), wall->transform());
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, mask, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.transform(), aim->transform());
  // The next call names no trigger mode, so this global setting decides and the ray passes through
  // to the wall.
  Physics::setQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, mask));
  EXPECT_EQ(hit.transform(), wall->transform());
}

TEST_F(RaycastTest, FollowsMovedCollidersAtOnce) {
  // No physics step runs between the move and the ray, so the query itself has to see the new
  // place. The near face is then at 3 - 0.1 = 2.9.
  wall->transform()->setPosition({10, 0, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.transform(), wall->transform());
  EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
}

TEST_F(RaycastTest, TheBallIgnoresTheAimColliderButRaysHitIt) {
  aim->setLayer(9);
  // Ignoring a layer pair stops contacts between the two, not queries: the ball flies past z 5,
  // yet the ray still stops at the box.
  Physics::IgnoreLayerCollision(8, 9);
  ball->setVelocity({0, 0, 20});
  Steps(30);
  EXPECT_GT(ball->position().z, 5.5f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.transform(), aim->transform());
}

}  // namespace
}  // namespace physics_test

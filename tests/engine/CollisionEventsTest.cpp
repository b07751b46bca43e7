/*
 * Checks which contact messages the physics step sends, to whom, and with what data. Most tests
 * shoot a ball along z at a thin box, run a number of steps and read the names that ContactLog
 * components gathered on the objects involved. They cover solid contacts, resting contact,
 * triggers, ignored layers and a handler that alters the scene while it is being called.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

using CollisionEventsTest = PhysicsTest;

TEST_F(CollisionEventsTest, OneEnterPerNewContactOnBothSidesWithTheTag) {
  GameObject* wall = MakeBox("Wall", {0, 0, 1}, {2, 2, 0.2f});
  auto* wallLog = wall->AddComponent<ContactLog>();
  PhysicMaterial bouncy;
  bouncy.bounciness = 1;
  // Maximum takes the larger bounciness of the two colliders, so the wall's 1 applies whatever the
  // ball's material says.
  bouncy.bounceCombine = PhysicMaterialCombine::Maximum;
  wall->GetComponent<BoxCollider>()->setMaterial(bouncy);
  Rigidbody* ball = MakeBall({0, 0, 0});
  auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();

  ball->setVelocity({0, 0, 10});
  Steps(40);  // hits and bounces away
  EXPECT_EQ(ballLog->enters, std::vector<std::string>{"Wall"});
  EXPECT_EQ(wallLog->enters, std::vector<std::string>{"Ball"});
  EXPECT_EQ(ballLog->exits, std::vector<std::string>{"Wall"});
  EXPECT_EQ(wallLog->exits, std::vector<std::string>{"Ball"});
  // The ball came in at +10, so a clearly negative z speed shows that it bounced back and did not
  // merely stop.
  EXPECT_LT(ball->velocity().z, -5);

  // The ball's record names the wall, with the point on its face and the
  // normal pointing back at the ball; the wall's is the mirror.
  const Collision& seenByBall = ballLog->collisions[0];
  EXPECT_EQ(seenByBall.gameObject.get(), wall);
  EXPECT_EQ(seenByBall.transform.get(), wall->transform());
  EXPECT_EQ(seenByBall.collider.get(), wall->GetComponent<BoxCollider>());
  // The wall was given no Rigidbody, so the ball's record has a collider and an object but an
  // empty rigidbody.
  EXPECT_FALSE(seenByBall.rigidbody);
  ASSERT_GE(seenByBall.contactCount(), 1);
  // The wall is centred at z = 1 and 0.2 thick, so the face towards the ball is at 1 - 0.1 = 0.9.
  EXPECT_NEAR(seenByBall.GetContact(0).point.z, 0.9f, 0.03f);
  EXPECT_NEAR(seenByBall.GetContact(0).normal.z, -1, 1e-3f);
  const Collision& seenByWall = wallLog->collisions[0];
  EXPECT_EQ(seenByWall.rigidbody.get(), ball);
  EXPECT_NEAR(seenByWall.GetContact(0).normal.z, 1, 1e-3f);

  // The first contact has ended, so a second shot is a new contact: each side's count goes from 1
  // to 2.
  ball->setPosition({0, 0, 0});
  ball->setVelocity({0, 0, 10});
  Steps(40);
  EXPECT_EQ(ballLog->enters.size(), 2u);
  EXPECT_EQ(wallLog->enters.size(), 2u);
}

TEST_F(CollisionEventsTest, RestingContactEntersOnce) {
  // Centred at y = -0.5 with height 1, the ground has its top at y = 0.
  MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody* ball = MakeBall({0, 0.5f, 0}, true);
  auto* log = ball->gameObject()->AddComponent<ContactLog>();
  Steps(500);
  // A contact that lasts is reported at its start and not again on later steps, and small
  // movements of the resting ball must not end and reopen it.
  EXPECT_EQ(log->enters.size(), 1u);
  EXPECT_TRUE(log->exits.empty());
}

TEST_F(CollisionEventsTest, HandlerMayChangeTheBallAndDestroyThings) {
  // The handler changes the velocity of the body being resolved and destroys the other party while
  // the message is still being delivered; the step must cope with both.
  struct NetHit : Component {
    void OnCollisionEnter(const Collision& c) override {
      if (c.tag == "Net") GetComponent<Rigidbody>()->setVelocity(GetComponent<Rigidbody>()->velocity() / 3);
      Object::Destroy(c.gameObject.get());
    }
  };
  MakeBox("Net", {0, 0, 1}, {4, 4, 0.1f});
  Rigidbody* ball = MakeBall({0, 0, 0});
  ball->gameObject()->AddComponent<NetHit>();
  ball->setVelocity({0, 0, 12});
  Steps(30);
  EXPECT_EQ(GameObject::Find("Net"), nullptr);
  // Even if the hit itself took no speed away, 12 / 3 = 4 stays under the bound of 6, while an
  // undivided 12 would not.
  EXPECT_LT(ball->velocity().magnitude(), 6);
}

TEST_F(CollisionEventsTest, TriggerEnterAndExitOnBothSides) {
  GameObject* zone = MakeBox("Goal", {0, 0, 1}, {2, 2, 0.5f});
  zone->GetComponent<BoxCollider>()->setIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  Rigidbody* ball = MakeBall({0, 0, 0});
  auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();
  ball->setVelocity({0, 0, 10});
  Steps(40);
  EXPECT_EQ(ballLog->triggerEnters, std::vector<std::string>{"Goal"});
  EXPECT_EQ(zoneLog->triggerEnters, std::vector<std::string>{"Ball"});
  EXPECT_EQ(ballLog->triggerExits, std::vector<std::string>{"Goal"});
  EXPECT_EQ(zoneLog->triggerExits, std::vector<std::string>{"Ball"});
  // A trigger reports through its own pair of messages, so the collision log stays empty.
  EXPECT_TRUE(ballLog->enters.empty());
  EXPECT_GT(ball->position().z, 2);  // passed through
}

TEST_F(CollisionEventsTest, IgnoredLayersPassThroughSilently) {
  GameObject* aim = MakeBox("Aim", {0, 0, 1}, {4, 4, 0.1f});
  aim->setLayer(9);
  auto* aimLog = aim->AddComponent<ContactLog>();
  Rigidbody* ball = MakeBall({0, 0, 0});
  ball->gameObject()->setLayer(8);
  Physics::IgnoreLayerCollision(8, 9);
  // The pair was set as (8, 9) and is asked as (9, 8): the order of the layers does not matter.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  ball->setVelocity({0, 0, 10});
  Steps(40);
  EXPECT_GT(ball->position().z, 2);
  EXPECT_TRUE(aimLog->enters.empty());

  Physics::IgnoreLayerCollision(8, 9, false);
  // Only the position is reset. The ball still has the forward speed from the first run, which
  // carries it into the box now that the layers collide.
  ball->setPosition({0, 0, 0});
  Steps(40);
  // The box is centred at z = 1, so a ball still short of that was stopped or turned back by it.
  EXPECT_LT(ball->position().z, 1);
  EXPECT_EQ(aimLog->enters.size(), 1u);
}

}  // namespace
}  // namespace physics_test

/*
 * Checks the wall of a free kick: its size for a kick angle, its place, how its players are built,
 * what they block and how they fade. Apart from the size, the tests work on the object behind
 * Wall::share in a fixed order: setIsWall says whether a wall is wanted, then setWall takes the
 * ball's position and lays the players out. _bodies holds the players used for that kick,
 * _bodiesEditor the full set of six.
 */
#include <set>
#include <cmath>

#include "FreeKickFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/shooting/GoalKeeper.h"
#include "game/shooting/SwitchCamera.h"
#include "game/shooting/Wall.h"

namespace {

struct YawCase {
  float yaw;
  int players;
};

TEST(WallCountTest, PlayersByKickAngle) {
  // Both signs of yaw and the sizes from 6 down to 2 occur. The last two rows, 40 and -70, both
  // give 2: a wider angle does not shrink the wall further.
  for (auto c : {YawCase{0, 6}, YawCase{9.9f, 6}, YawCase{-15, 5}, YawCase{25, 4}, YawCase{-35, 3}, YawCase{40, 2},
                 YawCase{-70, 2}})
    EXPECT_EQ(Wall::PlayersFor(c.yaw), c.players) << c.yaw;
}

class WallPlacementTest : public FreeKickTest, public ::testing::WithParamInterface<engine::Vector3> {};

TEST_P(WallPlacementTest, StandsOnTheLineFromTheBallToTheNearPost) {
  Wall& wall = *Wall::share;
  wall.setIsWall(true);
  engine::Vector3 b = GetParam();
  wall.setWall(b);
  ASSERT_FALSE(wall._bodies.empty());
  // The angle is taken from the direction ball to origin. A ball at (0, 0, -20) gives atan2(1, 0),
  // 90 degrees, so yaw 0; (-10, 0, -22) gives about 65.6 degrees, so yaw 24.4.
  float yaw = 90.0f - std::atan2(-b.z / b.magnitude(), -b.x / b.magnitude()) * engine::Mathf::Rad2Deg;
  EXPECT_EQ(static_cast<int>(wall._bodies.size()), Wall::PlayersFor(yaw));
  // Yaw is positive for a ball at negative x, which takes the left pole; yaw 0 goes to the right
  // one.
  engine::Vector3 post = (yaw > 0 ? wall._poleLeft : wall._poleRight)->position();
  // The second player stands on the line, 11 units in front of the ball.
  engine::Vector3 p = wall._bodies.size() > 1 ? wall._bodies[1]->transform()->position() : engine::Vector3{};
  // t is 0 at the ball and 1 at the post. With fewer than two players p stays zero, which fails
  // the next check instead of reading past the end of _bodies.
  float t = (p.z - b.z) / (post.z - b.z);
  EXPECT_NEAR(p.z, b.z + 11, 1e-4f);
  EXPECT_NEAR(p.x, b.x + (post.x - b.x) * t, 1e-3f);
  for (auto& body : wall._bodies) EXPECT_TRUE(body->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Balls, WallPlacementTest,
                         ::testing::Values(engine::Vector3{0, 0, -20}, engine::Vector3{-10, 0, -22},
                                           engine::Vector3{12, 0, -18}, engine::Vector3{-14, 0, -17}));

TEST_F(FreeKickTest, WithoutAWantedWallNobodyStands) {
  Wall& wall = *Wall::share;
  // The wall is put up first, so the second setWall has to switch players off, not merely leave
  // them off.
  wall.setIsWall(true);
  wall.setWall({0, 0, -20});
  wall.setIsWall(false);
  wall.setWall({0, 0, -20});
  for (auto& body : wall._bodiesEditor) EXPECT_FALSE(body->activeSelf());
}

// Every wall player is a footballer of jointed parts like the keeper, in a
// shirt of another colour, with the one capsule the ball meets.
TEST_F(FreeKickTest, WallPlayersAreJointedFootballersInTheirOwnKit) {
  Wall& wall = *Wall::share;
  ASSERT_EQ(wall._bodiesEditor.size(), 6u);
  ASSERT_EQ(wall._renderers.size(), 6u);
  const engine::Color keeperShirt = GoalKeeper::share->_matGK->color();
  for (size_t i = 0; i < wall._bodiesEditor.size(); ++i) {
    engine::GameObject& player = *wall._bodiesEditor[i];
    SCOPED_TRACE(player.name());
    for (const char* bone : {"Hips", "Hips/Head", "Hips/LegLeft", "Hips/LegRight", "Hips/ArmLeft1/ArmLeft2/ArmLeft3",
                             "Hips/ArmRight1/ArmRight2/ArmRight3"})
      EXPECT_NE(player.transform()->Find(bone), nullptr) << bone;
    auto colliders = player.GetComponentsInChildren<engine::Collider>(true);
    ASSERT_EQ(colliders.size(), 1u);
    auto* capsule = dynamic_cast<engine::CapsuleCollider*>(colliders[0]);
    ASSERT_NE(capsule, nullptr);
    // The capsule must sit on the tagged root, since the ray test below knows a player by the tag
    // of the collider's own object.
    EXPECT_EQ(capsule->gameObject(), &player);
    EXPECT_EQ(player.tag(), "Wall");
    EXPECT_FLOAT_EQ(capsule->radius(), 0.225f);
    EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
    // Its three materials: skin, shorts, and the shirt last.
    const auto& three = wall._renderers[i]->sharedMaterials();
    ASSERT_EQ(three.size(), 3u);
    EXPECT_NE(three[2]->color(), keeperShirt);
    // Drawn in those three, one mesh each.
    auto looks = player.GetComponentsInChildren<engine::MeshRenderer>(true);
    EXPECT_EQ(looks.size(), 3u);
    std::set<engine::Material*> drawn;
    // Pointers are compared, so the parts must use the very materials in _renderers, not equal
    // copies.
    for (auto* look : looks) drawn.insert(look->sharedMaterial().get());
    EXPECT_EQ(drawn, (std::set<engine::Material*>{three[0].get(), three[1].get(), three[2].get()}));
  }
}

// Placed for a kick, the players stand on the pitch: a ball at head height
// meets them, one over their heads does not.
TEST_F(FreeKickTest, WallPlayersStandOnThePitch) {
  Wall& wall = *Wall::share;
  wall.setIsWall(true);
  wall.setWall({0, 0, -20});
  engine::Vector3 p = wall._bodies[0]->transform()->position();
  EXPECT_FLOAT_EQ(p.y, 0);
  struct Case {
    float height;
    bool blocked;
  };
  for (Case c : {Case{0.2f, true}, Case{1.0f, true}, Case{1.7f, true}, Case{2.1f, false}}) {
    engine::RaycastHit hit;
    // The ray starts 3 units on the ball's side of the player and ends 3 units behind. The
    // collider is read only after a hit. The capsule is 1.8 high, so 1.7 is blocked and 2.1
    // passes.
    bool met = engine::Physics::Raycast({p.x, c.height, p.z - 3}, engine::Vector3::forward(), hit, 6) &&
               hit.collider->gameObject()->tag() == "Wall";
    EXPECT_EQ(met, c.blocked) << "at " << c.height;
  }
}

// Seen from behind the goal the whole wall fades, every part of every player.
TEST_F(FreeKickTest, TheReverseViewFadesTheWholeWall) {
  Wall& wall = *Wall::share;
  wall.setIsWall(true);
  wall.setWall({0, 0, -20});
  auto parts = [&] {
    std::vector<engine::MeshRenderer*> out;
    for (auto& body : wall._bodiesEditor)
      for (auto* r : body->GetComponentsInChildren<engine::MeshRenderer>(true)) out.push_back(r);
    return out;
  };
  // Reverse comes first, so the second round also proves that alpha returns from 0.4 to 1.
  for (bool front : {false, true}) {
    SCOPED_TRACE(front ? "front" : "reverse");
    SwitchCamera::share->setIsFront(front);
    for (auto* part : parts()) {
      auto m = part->sharedMaterial();
      EXPECT_FLOAT_EQ(m->color().a, front ? 1.0f : 0.4f) << part->gameObject()->name();
      if (m == wall._renderers[0]->sharedMaterials()[2]) {
        EXPECT_EQ(m->transparent(), !front) << "the shirt";
      }
    }
  }
}

}  // namespace

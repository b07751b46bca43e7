#include <cmath>

#include "FreeKickFixture.h"
#include "game/shooting/Wall.h"

namespace {

struct YawCase {
  float yaw;
  int players;
};

TEST(WallCountTest, PlayersByKickAngle) {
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
  float yaw = 90.0f - std::atan2(-b.z / b.magnitude(), -b.x / b.magnitude()) * engine::Mathf::Rad2Deg;
  EXPECT_EQ(static_cast<int>(wall._bodies.size()), Wall::PlayersFor(yaw));
  engine::Vector3 post = (yaw > 0 ? wall._poleLeft : wall._poleRight)->position();
  // The second player stands on the line, 11 units in front of the ball.
  engine::Vector3 p = wall._bodies.size() > 1 ? wall._bodies[1]->transform()->position() : engine::Vector3{};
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
  wall.setIsWall(true);
  wall.setWall({0, 0, -20});
  wall.setIsWall(false);
  wall.setWall({0, 0, -20});
  for (auto& body : wall._bodiesEditor) EXPECT_FALSE(body->activeSelf());
}

}  // namespace

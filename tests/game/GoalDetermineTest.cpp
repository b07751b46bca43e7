/*
 * Checks how a shot is judged and how the number of goals steers the keeper's level, title and
 * wall. Some tests kick or place the ball in the free-kick world and read the verdict from the
 * fixture's outcomes; others call GoalDetermine directly and read the shared keeper level and
 * interface.
 */
#include "FreeKickFixture.h"
#include "engine/input/ScriptedInput.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeperLevel.h"
#include "game/ui/UIController.h"

namespace {

// One row of the table: the state expected once exactly this many goals have been scored from
// level 0.
struct CountCase {
  int goals;
  int level;          // keeper level after that goal
  const char* title;  // keeper title after that goal
  bool wall;          // wall requested after that goal
};

class GoalCountTest : public FreeKickTest, public ::testing::WithParamInterface<CountCase> {};

// Goals are added one by one, so a row for 10 also passes through the changes at 5 and 7 on its
// way.
TEST_P(GoalCountTest, KeeperLevelTitleAndWallFollowTheGoalCount) {
  const CountCase& c = GetParam();
  GoalKeeperLevel::share->setLevel(0);
  for (int i = 0; i < c.goals; ++i) {
    // Cleared before each goal, so the flag tells about the last goal alone. That is why the row
    // for 7 expects a wall and the row for 10, which passed 7 earlier, does not.
    GoalKeeperLevel::share->wall = false;
    GoalDetermine::Instance->setGoalSuccesIcon(Area::Normal, {0, 1, 0.5f});
  }
  EXPECT_EQ(GoalDetermine::Instance->goals, c.goals);
  EXPECT_EQ(GoalKeeperLevel::share->_level, c.level);
  EXPECT_EQ(UIController::Instance->GoalkeeperLevelText(), c.title);
  EXPECT_EQ(GoalKeeperLevel::share->wall, c.wall);
}

// Neighbouring rows pin the exact goal of a change: level 0 at four goals but 2 at five, no wall
// at six but one at seven. The row for 26 shows that the level stays at 11 after 25.
INSTANTIATE_TEST_SUITE_P(Table, GoalCountTest,
                         ::testing::Values(CountCase{4, 0, "Goalkeeper: Rookie", false},
                                           CountCase{5, 2, "Goalkeeper: Pro", false},
                                           CountCase{6, 2, "Goalkeeper: Pro", false},
                                           CountCase{7, 2, "Goalkeeper: Pro", true},
                                           CountCase{10, 3, "Goalkeeper: Veteran", false},
                                           CountCase{15, 7, "Goalkeeper: All Star", false},
                                           CountCase{20, 10, "Goalkeeper: Ballon d'Or", false},
                                           CountCase{25, 11, "Goalkeeper: Hall of Fame", false},
                                           CountCase{26, 11, "Goalkeeper: Hall of Fame", false}));

TEST_F(FreeKickTest, ABallStoppedShortOfTheLineIsAMissAboutASecondLater) {
  RemoveKeeper();
  PlaceBall(0, -20);
  engine::ScriptedInput input;
  ScriptedPlayer player(*Shoot::share, *world.mainCamera);
  for (auto& frame : player.Plan({{0, 1, 0}})) input.Queue(frame);
  while (!Shoot::share->_isShoot) Frames(1);
  Frames(10);
  // As a block by a wall player would: the speed hold ends and the ball stops.
  Shoot::share->setIsShooting(false);
  Shoot::share->_ball->setVelocity({});
  int frames = 0;
  // The limit of 600 frames keeps a shot that is never judged from looping forever; the size check
  // after the loop then fails.
  while (outcomes.empty() && frames < 600) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].goal);
  EXPECT_EQ(outcomes[0].area, Area::None);
  EXPECT_GE(frames, 55);
  EXPECT_LE(frames, 80);
}

TEST_F(FreeKickTest, AWideShotIsAMiss) {
  RemoveKeeper();
  PlaceBall(0, -20);
  // An x of -7.5 is about twice as far out as the post touched at 3.6 in the next test.
  auto out = Kick({{-7.5f, 1.0f, 0}});
  ASSERT_TRUE(out);
  EXPECT_FALSE(out->goal);
}

TEST_F(FreeKickTest, AGoalOffAPostCountsAsTheLeftCorner) {
  RemoveKeeper();
  GoalDetermine& d = *GoalDetermine::Instance;
  Shoot::EventShoot();  // a shot is being watched
  // The touch is reported by a direct call, with no collision. It stores the point where the
  // marker is expected later.
  d.hitPole(Area::CornerRight, {3.6f, 1, 0});
  // The ball goes in off the right post, low in the right of the mouth.
  Shoot::share->_ball->setUseGravity(false);
  // The ball is set down behind the line: z is 0.5, while shots start at z -20 and aim at z 0. An
  // x of 3.0 keeps it inside the post at 3.6.
  Shoot::share->_ball->setPosition({3.0f, 0.5f, 0.5f});
  Frames(2);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].goal);
  EXPECT_EQ(outcomes[0].area, Area::CornerLeft) << "whichever post was touched";
  EXPECT_EQ(d._prefabGoalSuccess->transform()->position(), (engine::Vector3{3.6f, 1, 0}))
      << "the marker stands where the ball touched the post";
}

TEST_F(FreeKickTest, AdvanceSkipsTheRunToSevenGoalsWithTheWall) {
  // Ends in the same state as the table row for seven goals: level 2 with the wall requested.
  GoalDetermine::Instance->AdvanceToLevel();
  EXPECT_EQ(GoalDetermine::Instance->goals, 7);
  EXPECT_EQ(GoalKeeperLevel::share->_level, 2);
  EXPECT_TRUE(GoalKeeperLevel::share->wall);
  EXPECT_EQ(UIController::Instance->CurrentScoreText(), "7");
}

TEST(GoalKeeperLevelTableTest, LevelsBeyondTheTableWarnAndChangeNothing) {
  testkit::LogRecorder log;
  GoalKeeperLevel levels;
  // The table has 14 rows numbered 0 to 13, so 14 is the first level outside it. The warning
  // prints the number of rows, not the highest level.
  EXPECT_EQ(levels.getMaxLevel(), 13);
  EXPECT_EQ(levels.getLevelGK(14), nullptr);
  EXPECT_TRUE(log.Contains("Level 14 excceed tha max level : 14"));
  ASSERT_NE(levels.getLevelGK(5), nullptr);
  EXPECT_FLOAT_EQ(levels.getLevelGK(5)->_moveSpeed, 1.7f);
  EXPECT_FLOAT_EQ(levels.getLevelGK(5)->_flyDistance, 1.4f);
}

}  // namespace

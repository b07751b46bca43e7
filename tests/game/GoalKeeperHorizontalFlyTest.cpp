#include "game/shooting/GoalKeeperHorizontalFly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "KeeperScene.h"
#include "game/scene/KeeperControllers.h"

namespace keeper_test {
namespace {

class GoalKeeperHorizontalFlyTest : public KeeperTest {
 protected:
  // A kick whose ball stands still far out, with the prediction held at
  // `target`: the keeper reads it without diving.
  void ReadTarget(int level, Vector3 target) {
    levels->setLevel(level);
    Place({0, 0.16f, -20});
    rig.keeper->transform()->setPosition({0, 0, -0.5f});
    predictorOff();
    Kick({});
    marker->setPosition(target);
    Steps(5);
  }
  void predictorOff() {
    if (BallTarget::share) BallTarget::share->setEnabled(false);
  }
};

// The copy's hands show how far the dive reaches: the target's offset,
// scaled by the level's reach, for offsets the save is made for.
TEST_F(GoalKeeperHorizontalFlyTest, CopyMeasuresTheReachOfTheSave) {
  for (int level : {0, 6, 12}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    ReadTarget(level, {2.4f, 0.3f, 0});
    float reach = KeeperControllers::StyleOf(level).reach;
    EXPECT_NEAR(clone->nearDistanceLeft, 2.4f * reach, 0.05f);
    FinishShot();
  }
}

// Within reach (plus 0.3 of the level's bonus) the keeper stays; beyond it
// steps towards the target, and the dive's slide covers at most the bonus.
TEST_F(GoalKeeperHorizontalFlyTest, StepsOnlyBeyondReach) {
  struct Case {
    int level;
    float targetX;
  };
  for (Case c : {Case{5, 1.0f}, Case{5, -1.0f}, Case{5, 2.3f}, Case{5, 4.5f}, Case{5, -4.5f}, Case{12, 3.2f},
                 Case{0, 2.4f}, Case{0, -3.0f}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " target x " << c.targetX);
    ReadTarget(c.level, {c.targetX, 1.0f, 0});
    float kx = rig.keeper->transform()->position().x;
    float gap = std::fabs(c.targetX - kx);
    float reach = keeper->_direction == 0 ? clone->nearDistanceRight : clone->nearDistanceLeft;
    float bonus = levels->_levels[static_cast<size_t>(c.level)]._flyDistance;
    EXPECT_FLOAT_EQ(fly->_deltaDistance, bonus);
    bool steps = gap > reach + 0.3f * bonus;
    int expectedMove = steps ? (c.targetX > kx ? -1 : 1) : 0;
    EXPECT_EQ(animator->GetInteger("move"), expectedMove);
    EXPECT_NEAR(fly->deltaX, std::min(gap, reach + bonus) - reach, 1e-3f);
    EXPECT_LE(fly->deltaX, bonus + 1e-4f);
    // Steps go towards the target at the level's speed.
    Steps(50);
    float moved = rig.keeper->transform()->position().x - kx;
    if (steps) {
      EXPECT_GT(moved * c.targetX, 0);
    } else {
      EXPECT_NEAR(moved, 0, 1e-3f);
    }
    FinishShot();
    Steps(1);
  }
}

TEST_F(GoalKeeperHorizontalFlyTest, NoStepsWithoutAKick) {
  Place({0, 0.16f, -20});
  marker->setPosition({4, 1, 0});
  Steps(30);
  EXPECT_EQ(animator->GetInteger("move"), 0);
  EXPECT_NEAR(rig.keeper->transform()->position().x, 0, 1e-4f);
}

// The dive slides the keeper from where it stood towards the target, by
// what the copy's reach lacks, and a reset afterwards does not drift it.
TEST_F(GoalKeeperHorizontalFlyTest, DiveSlidesThenResetHolds) {
  levels->setLevel(10);
  PlaceAndKick({0, 0.16f, -20}, {3.4f, 0.5f, 0}, 20);
  float before = rig.keeper->transform()->position().x;
  while (State() != "save") Steps(1);
  float expectedEnd = fly->endX;
  EXPECT_GT(expectedEnd, before);
  Steps(static_cast<int>(SaveLength() / kStep));
  EXPECT_NEAR(rig.keeper->transform()->position().x, expectedEnd, 0.05f);
  FinishShot();
  fly->reset();
  keeper->reset();
  Steps(1);
  float placed = rig.keeper->transform()->position().x;
  Steps(150);
  EXPECT_NEAR(rig.keeper->transform()->position().x, placed, 1e-3f);
}

// A person at the controls plays the maximum level; handing back to the
// computer restores the level before.
TEST_F(GoalKeeperHorizontalFlyTest, ControlByPersonUsesTheTopLevel) {
  levels->setLevel(4);
  std::vector<bool> raised;
  auto token = GoalKeeperHorizontalFly::EventChangeIsAIControl.Add([&](bool on) { raised.push_back(on); });
  fly->setIsAIControl(false);
  EXPECT_EQ(levels->_level, 13);
  fly->MoveGKToLeft();
  EXPECT_EQ(animator->GetInteger("move"), -1);
  Steps(1);  // no finger down: the keeper stops
  EXPECT_EQ(animator->GetInteger("move"), 0);
  fly->setIsAIControl(true);
  EXPECT_EQ(levels->_level, 4);
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
  GoalKeeperHorizontalFly::EventChangeIsAIControl.Remove(token);
}

}  // namespace
}  // namespace keeper_test

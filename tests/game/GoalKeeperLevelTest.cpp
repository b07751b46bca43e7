/*
 * Checks the table of keeper levels and what choosing one does to the rest of the keeper scene. A
 * level is applied through setLevel, which passes its row to the keeper, the side dive, the step
 * movement and both animators, and raises events that the tests listen to. Levels outside the
 * table must leave all of this alone, and a switch to human control must remember the level to
 * return to.
 */
#include "game/shooting/GoalKeeperLevel.h"

#include <gtest/gtest.h>

#include "KeeperScene.h"
#include "game/shooting/GoalKeeperRootMotion.h"

namespace keeper_test {
namespace {

using GoalKeeperLevelTest = KeeperTest;

TEST_F(GoalKeeperLevelTest, FourteenRowsInArgumentOrder) {
  struct Row {
    float responsive, moveSpeed, flyDistance;
  };
  // The values grow or hold from level 0 to 12. The last row, used when a person controls the
  // keeper, falls back to a flyDistance of 1.1, the same as level 2.
  const Row table[] = {{1.2f, 0.2f, 0.5f}, {1.5f, 0.5f, 0.9f}, {1.8f, 0.8f, 1.1f}, {2.1f, 1.1f, 1.2f},
                       {2.4f, 1.4f, 1.3f}, {2.7f, 1.7f, 1.4f}, {3.0f, 2.0f, 1.5f}, {3.0f, 2.3f, 1.6f},
                       {3.2f, 2.6f, 1.7f}, {3.4f, 2.9f, 1.8f}, {3.6f, 3.0f, 1.9f}, {3.8f, 3.0f, 2.0f},
                       {4.0f, 3.0f, 2.1f}, {3.0f, 2.6f, 1.1f}};
  // A fatal check, because the loop below indexes 14 rows and would read past the end of a shorter
  // table.
  ASSERT_EQ(levels->_levels.size(), 14u);
  EXPECT_EQ(levels->getMaxLevel(), 13);
  EXPECT_EQ(levels->_animatorControllers.size(), 14u);
  EXPECT_EQ(levels->_animatorControllerClones.size(), 14u);
  for (size_t i = 0; i < 14; ++i) {
    SCOPED_TRACE(testing::Message() << "level " << i);
    EXPECT_FLOAT_EQ(levels->_levels[i]._responsive, table[i].responsive);
    EXPECT_FLOAT_EQ(levels->_levels[i]._moveSpeed, table[i].moveSpeed);
    EXPECT_FLOAT_EQ(levels->_levels[i]._flyDistance, table[i].flyDistance);
  }
}

// A level sets the keeper's timing factor, the side dive's reach, both
// animators' controllers and the step speed, and is announced.
TEST_F(GoalKeeperLevelTest, SetLevelAppliesTheRow) {
  // The factor is not a column of the table: it is 0.3 at level 0, 0.7 at level 1 and 1 for the
  // higher levels tried here.
  struct Case {
    int level;
    float factor;
  };
  auto* cloneAnimator = rig.clone->GetComponent<engine::Animator>();
  auto* steps = rig.keeper->GetComponent<GoalKeeperRootMotion>();
  for (Case c : {Case{0, 0.3f}, Case{1, 0.7f}, Case{2, 1}, Case{12, 1}, Case{13, 1}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    std::vector<int> announced;
    // No row has a negative distance, so -1 left in place means the event was not raised.
    float flyEvent = -1;
    auto t1 = GoalKeeperLevel::EventChangeLevel.Add([&](LevelGK, int level) { announced.push_back(level); });
    auto t2 = GoalKeeperHorizontalFly::EventChangeFlyDistance.Add([&](float v) { flyEvent = v; });
    levels->setLevel(c.level);
    const LevelGK& row = levels->_levels[static_cast<size_t>(c.level)];
    EXPECT_EQ(levels->_level, c.level);
    EXPECT_FLOAT_EQ(keeper->_delayFactor, c.factor);
    EXPECT_FLOAT_EQ(fly->_deltaDistance, row._flyDistance);
    // The event carries a quarter of the distance while the side dive keeps all of it: at level 0
    // the event gives 0.125 and the field 0.5.
    EXPECT_FLOAT_EQ(flyEvent, row._flyDistance * 0.25f);
    EXPECT_EQ(animator->runtimeAnimatorController(), levels->_animatorControllers[static_cast<size_t>(c.level)]);
    EXPECT_EQ(cloneAnimator->runtimeAnimatorController(),
              levels->_animatorControllerClones[static_cast<size_t>(c.level)]);
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(steps->_levelGK.has_value());
    EXPECT_FLOAT_EQ(steps->_levelGK->_moveSpeed, row._moveSpeed);
    EXPECT_EQ(announced, std::vector<int>{c.level});
    // The events are static and the handlers refer to variables of this pass, so they have to be
    // removed before those variables go out of scope.
    GoalKeeperLevel::EventChangeLevel.Remove(t1);
    GoalKeeperHorizontalFly::EventChangeFlyDistance.Remove(t2);
  }
}

TEST_F(GoalKeeperLevelTest, LevelOutsideTheTableWarnsAndChangesNothing) {
  levels->setLevel(3);
  // The first level past the end, one further out and one below zero all take the same path and
  // give the same wording.
  for (int bad : {14, 20, -1}) {
    SCOPED_TRACE(bad);
    log.Clear();
    int announced = 0;
    auto t = GoalKeeperLevel::EventChangeLevel.Add([&](LevelGK, int) { ++announced; });
    levels->setLevel(bad);
    EXPECT_TRUE(log.Contains("Level " + std::to_string(bad) + " excceed tha max level : 14"));
    EXPECT_EQ(levels->getLevelGK(bad), nullptr);
    EXPECT_EQ(levels->_level, 3);
    // 1.2 is the distance of level 3, so the row applied before the rejected call is still in
    // force.
    EXPECT_FLOAT_EQ(fly->_deltaDistance, 1.2f);
    EXPECT_EQ(announced, 0);
    GoalKeeperLevel::EventChangeLevel.Remove(t);
  }
}

// The person-controlled level does not overwrite the level to return to.
TEST_F(GoalKeeperLevelTest, HumanControlKeepsThePreviousLevel) {
  // The second level makes 7 the one to return to. The repeated switch to human control then
  // starts from 13, and must not store that 13 over the 7.
  levels->setLevel(5);
  levels->setLevel(7);
  levels->setGKControlByHuman();
  EXPECT_EQ(levels->_level, 13);
  EXPECT_EQ(levels->_previousLevel, 7);
  levels->setGKControlByHuman();
  EXPECT_EQ(levels->_previousLevel, 7);
  levels->setGKPreviousLevel();
  EXPECT_EQ(levels->_level, 7);
}

// Higher levels reach further and dive faster.
TEST_F(GoalKeeperLevelTest, ControllersSharpenWithTheLevel) {
  // Finds the "save" state by name in the first layer. IndexOf gives a negative number for an
  // unknown name, so the controller must have that state before its length is read.
  auto saveLength = [](const GoalKeeperLevel::Controller& c) {
    const auto& layer = c->layers[0];
    return layer.states[static_cast<size_t>(layer.IndexOf("save"))].clipLength();
  };
  // Stops at 12 because level 13 does not continue the rise of the table. A shorter clip means a
  // faster dive.
  for (int level = 1; level <= 12; ++level) {
    SCOPED_TRACE(level);
    EXPECT_LT(saveLength(levels->_animatorControllers[static_cast<size_t>(level)]),
              saveLength(levels->_animatorControllers[static_cast<size_t>(level - 1)]));
    // The copy's dive lasts as long as the keeper's own at the same level.
    EXPECT_FLOAT_EQ(saveLength(levels->_animatorControllers[static_cast<size_t>(level)]),
                    saveLength(levels->_animatorControllerClones[static_cast<size_t>(level)]));
  }
  for (const char* state : {"idle", "move left", "move right", "save", "save center"})
    EXPECT_GE(levels->_animatorControllers[0]->layers[0].IndexOf(state), 0) << state;
}

}  // namespace
}  // namespace keeper_test

#include "game/shooting/GoalKeeperRecord.h"

#include <gtest/gtest.h>

#include "KeeperScene.h"

namespace keeper_test {
namespace {

using GoalKeeperRecordTest = KeeperTest;

// A kick is captured frame by frame until the next turn is prepared; the
// replay walks the keeper through the same positions and then resets it.
TEST_F(GoalKeeperRecordTest, CapturesAKickAndReplaysIt) {
  auto* record = rig.keeper->GetComponent<GoalKeeperRecord>();
  levels->setLevel(10);
  PlaceAndKick({0, 0.16f, -20}, {2.8f, 0.8f, 0}, 20);
  EXPECT_TRUE(log.Contains("Start Record time : "));
  Steps(150);
  FinishShot();
  Steps(10);
  Shoot::EventDidPrepareNewTurn();
  EXPECT_TRUE(log.Contains("End Record time : "));
  EXPECT_FALSE(record->shouldCapture);
  ASSERT_EQ(record->positionGK.size(), 160u);
  EXPECT_EQ(record->boneLeftRecord.size(), 160u);
  EXPECT_EQ(record->_deltaTimeRecord.size(), 160u);
  float furthest = 0;
  for (Vector3 p : record->positionGK) furthest = std::max(furthest, p.x);
  EXPECT_GT(furthest, 0.1f);  // the keeper went towards the ball

  Place({0, 0.16f, -20});
  record->replay();
  Steps(1);
  EXPECT_EQ(animator->recorderMode(), engine::AnimatorRecorderMode::Playback);
  EXPECT_EQ(rig.keeper->transform()->position(), record->positionGK[0]);
  Vector3 recordedHand = record->boneLeftRecord[0].bone3.pos;
  EXPECT_NEAR((record->armLeft.bone3->position() - recordedHand).magnitude(), 0, 1e-4f);
  Steps(200);
  EXPECT_FALSE(record->shouldReplay);
  EXPECT_NE(animator->recorderMode(), engine::AnimatorRecorderMode::Playback);
  EXPECT_NEAR(rig.keeper->transform()->position().x, 0, 1e-4f);  // placed again
}

}  // namespace
}  // namespace keeper_test

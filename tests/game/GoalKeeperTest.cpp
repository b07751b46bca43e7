#include "game/shooting/GoalKeeper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "KeeperScene.h"
#include "engine/physics/Collision.h"

namespace keeper_test {
namespace {

using GoalKeeperTest = KeeperTest;

float AngleXZ(Vector3 a, Vector3 b) {
  return std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z);
}

TEST_F(GoalKeeperTest, StandsOnTheBisectorAtItsDepth) {
  struct Case {
    float x, z;
  };
  for (Case c : {Case{0, -20}, Case{0, -16.5f}, Case{-12, -20}, Case{14, -25}, Case{5, -30}}) {
    SCOPED_TRACE(testing::Message() << "ball at " << c.x << ", " << c.z);
    Place({c.x, 0.16f, c.z});
    Vector3 k = rig.keeper->transform()->position(), b = ball->position();
    EXPECT_NEAR(k.z, -0.5f, 1e-4f);
    EXPECT_EQ(k.y, 0);
    // Equal angles to both posts, seen from the ball.
    EXPECT_NEAR(AngleXZ(poleLeft->position() - b, k - b), AngleXZ(k - b, poleRight->position() - b), 1e-3f);
    // Straight in front: the centre line; a wide ball draws the keeper
    // towards the near post.
    if (c.x == 0) {
      EXPECT_NEAR(k.x, 0, 1e-4f);
    } else {
      EXPECT_EQ(std::signbit(k.x), std::signbit(c.x));
    }
  }
}

TEST_F(GoalKeeperTest, BallOnTheGoalLineLeavesNoNaN) {
  Place({8, 0.16f, 0});
  Vector3 k = rig.keeper->transform()->position();
  EXPECT_FALSE(std::isnan(k.x) || std::isnan(k.z));
  EXPECT_NEAR(k.z, 0, 1e-4f);
}

TEST_F(GoalKeeperTest, ABallNotGoingForwardNeverStartsADive) {
  for (Vector3 v : {Vector3{0, 0, -12}, Vector3{6, 0, 0}, Vector3{0, 3, 0}}) {
    SCOPED_TRACE(testing::Message() << "velocity z " << v.z << " x " << v.x);
    Place({0, 0.16f, -6});
    Kick(v);
    Steps(250);
    EXPECT_FALSE(keeper->_isJumped);
    EXPECT_NE(State(), "save");
    EXPECT_NE(State(), "save center");
    FinishShot();
  }
}

// The dive starts when the ball is one save length away in time, scaled by
// the level's timing factor; a rookie starts late.
TEST_F(GoalKeeperTest, DiveWindowFollowsTheTimingFactor) {
  struct Case {
    int level;
    float factor;
  };
  for (Case c : {Case{0, 0.3f}, Case{1, 0.7f}, Case{2, 1}, Case{7, 1}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    levels->setLevel(c.level);
    PlaceAndKick({0, 0.16f, -20}, {2, 1, 0}, 20);
    float window = SaveLength() * c.factor;
    float timeLeftAtDive = -1;
    for (int i = 0; i < 200 && timeLeftAtDive < 0; ++i) {
      Steps(1);
      if (keeper->_isJumped) timeLeftAtDive = keeper->_timeLeftForBallToReachEndPoint;
    }
    EXPECT_NEAR(keeper->_delayFactor, c.factor, 1e-6f);
    EXPECT_LE(timeLeftAtDive, window + 1e-4f);
    EXPECT_GE(timeLeftAtDive, window - 20 * kStep / 20 - 1e-4f);  // within one step of flight
    Steps(1);
    EXPECT_EQ(State(), "save");
    FinishShot();
    Steps(1);
  }
}

TEST_F(GoalKeeperTest, BallStraightAtTheKeeperIsSavedInTheCentre) {
  levels->setLevel(5);
  PlaceAndKick({0, 0.16f, -20}, {0.2f, 1.2f, 0}, 20);
  bool centre = false;
  for (int i = 0; i < 200; ++i) {
    Steps(1);
    centre = centre || State() == "save center";
  }
  EXPECT_TRUE(centre);
  EXPECT_EQ(keeper->_isTouchedTheBall, 0);
}

// After a touch of keeper or post the hands let go of the ball and the
// save's height is no longer followed.
TEST_F(GoalKeeperTest, TouchStopsHandGuidanceAndHeight) {
  struct Case {
    const char* what;
    int level;
    Vector3 from, aim;
  };
  // A rookie does not get near the post.
  for (Case c : {Case{"keeper", 10, {0, 0.16f, -12}, {0.3f, 1.0f, 0}},
                 Case{"post", 0, {-1, 0.16f, -12}, {kPostX, 1.2f, 0}}}) {
    SCOPED_TRACE(c.what);
    levels->setLevel(c.level);
    int hits = 0;
    auto token = GoalKeeper::EventBallHitGK.Add([&] { ++hits; });
    PlaceAndKick(c.from, c.aim, 18);
    for (int i = 0; i < 200 && keeper->_isTouchedTheBall == 1; ++i) Steps(1);
    ASSERT_EQ(keeper->_isTouchedTheBall, 0);
    EXPECT_EQ(hits, c.what == std::string("keeper") ? 1 : 0);
    // The ball goes on upwards: the prediction rises, the pose does not.
    float height = animator->GetFloat("height");
    ball->setPosition({0, 1, -3});
    ball->setVelocity({0, 8, 10});
    Steps(10);
    EXPECT_FLOAT_EQ(animator->GetFloat("height"), height);
    EXPECT_EQ(keeper->hitWeight, 0);
    GoalKeeper::EventBallHitGK.Remove(token);
    FinishShot();
    Steps(1);
  }
}

// The idle loop's end re-places the keeper between shots, but not while a
// kick is in flight, where it would cancel the dive.
TEST_F(GoalKeeperTest, IdleEndResetsOnlyBetweenShots) {
  for (bool kickInFlight : {false, true}) {
    SCOPED_TRACE(kickInFlight ? "kick in flight" : "between shots");
    Place({0, 0.16f, -20});
    if (kickInFlight) Kick({0, 0, 0.0f});  // a ball that never arrives keeps the keeper waiting
    rig.keeper->transform()->setPosition({1.5f, 0, -0.5f});
    Seconds(2.5f, kStep);  // one idle cycle
    EXPECT_EQ(keeper->_isJumped, !kickInFlight);
    // In flight it only steps slowly towards the prediction; a reset would
    // put it back on the centre line at once.
    float x = rig.keeper->transform()->position().x;
    if (kickInFlight) {
      EXPECT_GT(x, 1.0f);
    } else {
      EXPECT_NEAR(x, 0, 1e-4f);
    }
    FinishShot();
  }
}

// Gameplay: a rookie is beaten by a shot towards the post, a strong keeper
// saves it; the top corner beats even a strong keeper.
TEST_F(GoalKeeperTest, StrengthByLevel) {
  struct Case {
    int level;
    Vector3 aim;
    bool saved;
  };
  for (Case c : {Case{0, {2.6f, 1.0f, 0}, false}, Case{0, {-2.8f, 0.4f, 0}, false}, Case{5, {1.2f, 1.0f, 0}, true},
                 Case{10, {2.6f, 1.0f, 0}, true}, Case{10, {-2.8f, 0.4f, 0}, true}, Case{12, {3.3f, 2.3f, 0}, false}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " aim " << c.aim.x << ", " << c.aim.y);
    levels->setLevel(c.level);
    PlaceAndKick({0, 0.16f, -20}, c.aim, 20);
    for (int i = 0; i < 200 && keeper->_isTouchedTheBall == 1 && ball->position().z < 1; ++i) Steps(1);
    EXPECT_EQ(keeper->_isTouchedTheBall == 0, c.saved);
    FinishShot();
    Steps(300);
  }
}

}  // namespace
}  // namespace keeper_test

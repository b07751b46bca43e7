/*
 * Plays whole kicks through the fixture's Kick and checks their outcomes, and feeds swipes that
 * must not start a kick at all. Kick hands back an optional outcome that is empty when the shot
 * was never decided, so tests assert it before reading it. The ball is put in place by PlaceBall
 * or NextTurn before each attempt. Two further tests read the speed and swipe settings that Shoot
 * derives from distance and screen size.
 */
#include <cmath>

#include "FreeKickFixture.h"
#include "engine/Random.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/ShootAI.h"

namespace {

TEST_F(FreeKickTest, AnUnguardedShotIntoTheTopCornerScores) {
  RemoveKeeper();
  PlaceBall(0, -20);
  auto out = Kick({{-3.0f, 2.1f, 0}});
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->goal);
  EXPECT_TRUE(out->area == Area::CornerLeft || out->area == Area::Top) << AreaName(out->area);
}

struct SwipeCase {
  const char* name;
  float strokePixels;  // negative: downwards
};

class NoKickTest : public FreeKickTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(NoKickTest, NeverKicks) {
  PlaceBall(0, -20);
  int kicks = 0;
  auto token = Shoot::EventShoot.Add([&] { ++kicks; });
  Shoot& ball = *Shoot::share;
  engine::ScriptedInput input;
  engine::Vector2 from{270, 300};
  input.Swipe(from, from + engine::Vector2{0, GetParam().strokePixels}, 10);
  // The swipe takes 10 of these 30 frames; the rest give a late kick the time to show up in the
  // count.
  Frames(30);
  Shoot::EventShoot.Remove(token);
  EXPECT_EQ(kicks, 0);
  EXPECT_FALSE(ball._isShoot);
}

INSTANTIATE_TEST_SUITE_P(Swipes, NoKickTest,
                         ::testing::Values(SwipeCase{"Down", -400}, SwipeCase{"TooShort", 70},
                                           SwipeCase{"Flat", 0}),
                         [](const ::testing::TestParamInfo<SwipeCase>& p) { return std::string(p.param.name); });

TEST_F(FreeKickTest, PlacementSpeedFollowsTheDistance) {
  // 16.5 units away: the slowest kick; 30 away: the fastest after the first.
  PlaceBall(0, -16.5f);
  EXPECT_NEAR(Shoot::share->_zVelocity, 18.0f, 1e-3f);
  PlaceBall(0, -30);
  EXPECT_NEAR(Shoot::share->_zVelocity, 25.0f, 1e-3f);
}

TEST_F(FreeKickTest, SwipeFactorsFollowTheScreenHeight) {
  engine::Application::Facts().screenHeight = 1920;
  engine::Application::Facts().screenWidth = 1080;
  // The new screen size is picked up while the game runs, so one frame must pass before the factor
  // is read.
  Frames(1);
  EXPECT_NEAR(Shoot::share->minDistance, 160.0f, 1e-3f);
}

TEST_F(FreeKickTest, EveryKickIsDecidedExactlyOnce) {
  engine::Random::InitState(99);
  for (int i = 0; i < 12; ++i) {
    NextTurn();
    size_t before = outcomes.size();
    float x = engine::Random::Range(-4.5f, 4.5f), y = engine::Random::Range(0.3f, 3.0f);
    auto out = Kick({{x, y, 0}, engine::Random::Range(-60.0f, 60.0f)});
    ASSERT_TRUE(out) << "kick " << i << " was never decided";
    // Keeps the game running after the decision, so that a second outcome for the same kick would
    // be counted below.
    Seconds(1.0f);
    EXPECT_EQ(outcomes.size(), before + 1) << "kick " << i;
    engine::Vector3 p = Shoot::share->transform()->position();
    EXPECT_TRUE(p.isFinite());
  }
}

}  // namespace

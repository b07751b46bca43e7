#include <cmath>

#include "FreeKickFixture.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeperLevel.h"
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
    Seconds(1.0f);
    EXPECT_EQ(outcomes.size(), before + 1) << "kick " << i;
    engine::Vector3 p = Shoot::share->transform()->position();
    EXPECT_TRUE(p.isFinite());
  }
}

}  // namespace

namespace {

TEST_F(FreeKickTest, AnAimBesideTheBallNeverKicks) {
  PlaceBall(0, -20);
  engine::GameObject::Find("AimPlane")->SetActive(false);
  // A wall through the ball's own depth: every aim lies straight beside it.
  auto* side = engine::GameObject::Create("SideWall");
  side->transform()->setPosition({0, 5, -20});
  side->AddComponent<engine::BoxCollider>()->setSize({200, 40, 0.01f});
  int kicks = 0;
  auto token = Shoot::EventShoot.Add([&] { ++kicks; });
  engine::ScriptedInput input;
  input.Swipe({400, 500}, {400, 800}, 10);
  Frames(20);
  Shoot::EventShoot.Remove(token);
  EXPECT_EQ(kicks, 0);
  EXPECT_TRUE(Shoot::share->_ball->velocity().isFinite());
}

TEST_F(FreeKickTest, LeavingTheGameSceneLeavesNoHandlerOnTheStaticEvents) {
  engine::SceneManager::RegisterScene("Elsewhere", [] {});
  engine::SceneManager::LoadScene("Elsewhere");
  Frames(1);
  GoalDetermine::EventFinishShoot.Remove(finishToken);
  EXPECT_EQ(GoalDetermine::EventFinishShoot.Count(), 0u);
  EXPECT_EQ(Shoot::EventShoot.Count(), 0u);
  GoalDetermine::EventFinishShoot(true, Area::Top);  // nothing left to call
}

}  // namespace

namespace {

TEST_F(FreeKickTest, AShotStraightAtALevelFiveKeeperIsSaved) {
  GoalKeeperLevel::share->setLevel(5);
  int saved = 0;
  for (int i = 0; i < 5; ++i) {
    NextTurn();
    PlaceBall(0, -22);
    auto out = Kick({{0, 1.2f, 0}});
    ASSERT_TRUE(out);
    saved += !out->goal;
  }
  EXPECT_EQ(saved, 5);
}

}  // namespace

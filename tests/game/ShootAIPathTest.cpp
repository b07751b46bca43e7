/*
 * Checks the curves that ShootAI::createPath makes for computer kicks and how a shot then follows
 * them. The createPath tests read the curve back from _debugPath, mostly through ReadCurve, so
 * their bounds apply to the end and the middle control point rather than to loose samples. Random
 * draws come from a seeded generator, and the shared Wall is set before createPath wherever the
 * expected heights or depths depend on it. Later tests call findPointInPathAtZ on hand-made
 * curves, or run shoot over frames and watch _isShootByAI, the ball and the markers.
 */
#include <algorithm>
#include <cmath>

#include "FreeKickFixture.h"
#include "engine/Random.h"
#include "game/shooting/ShootAI.h"
#include "game/shooting/Wall.h"

namespace {

using engine::Vector3;
using Direction = ShootAI::Direction;

// A generated curve: its goal-line end, its middle control point (solved
// from the samples) and the ball.
struct Curve {
  Vector3 end, middle, ball;
};

// Reads the path of the latest createPath call, so call it after that. The samples run from the
// goal line to the ball, which gives P0 and P2 directly; P1 follows by solving the curve equation
// for one inner sample. With 12 samples and linear easing, t = 4/11 gives weights a = 0.405, m =
// 0.463 and b = 0.132. The division needs t strictly between 0 and 1, otherwise m is zero.
Curve ReadCurve(const ShootAI& ai) {
  const auto& s = ai._debugPath;
  Curve c{s.front(), {}, s.back()};
  // B(t) = (1-t)^2 P0 + 2t(1-t) P1 + t^2 P2 at the fourth sample.
  float t = engine::EaseValue(ai.easeType, 4.0f / static_cast<float>(s.size() - 1));
  float a = (1 - t) * (1 - t), m = 2 * t * (1 - t), b = t * t;
  c.middle = (s[4] - c.end * a - c.ball * b) / m;
  return c;
}

class ShootAIPathTest : public FreeKickTest {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts from the same seed and a
  // failing draw comes back on the next run.
  ShootAIPathTest() { engine::Random::InitState(7); }
  ShootAI& ai = *ShootAI::shareAI;
};

TEST_F(ShootAIPathTest, HeightsFrom16AndAHalfUnitsFollowTheTable) {
  Wall::share->setIsWall(true);
  Vector3 ball{0, 0.16f, -16.5f};
  for (int i = 0; i < 300; ++i) {
    ai.createPath(Direction::Both, engine::Random::value(), engine::Random::value(), ball);
    Curve c = ReadCurve(ai);
    ASSERT_GE(c.middle.y, 2.6f - 1e-3f) << i;
    ASSERT_LE(c.middle.y, 4.3f + 1e-3f) << i;
    // A low middle pairs with a high end, a high middle with a low end.
    float u = (c.middle.y - 2.6f) / (4.3f - 2.6f);
    // u is 0 for a middle at 2.6 and 1 for one at 4.3, and both limits of the end slide with it. A
    // middle at 3.45 gives u = 0.5, so the end must lie between 1.1225 and 1.58.
    ASSERT_GE(c.end.y, 2.1f + (0.145f - 2.1f) * u - 1e-3f) << i;
    ASSERT_LE(c.end.y, 2.4f + (0.76f - 2.4f) * u + 1e-3f) << i;
    ASSERT_LE(std::fabs(c.end.x), 3.45f) << i;
    EXPECT_NEAR(c.end.z, 0, 1e-5f);
    // From this near spot the middle stays at half the distance, z = -8.25, even with the wall up.
    EXPECT_NEAR(c.middle.z, ball.z / 2, 1e-3f);
  }
}

TEST_F(ShootAIPathTest, WithTheWallDownAnyHeightWillDo) {
  Wall::share->setIsWall(false);
  Vector3 ball{5, 0.16f, -28};
  // Both start values lie on the wrong side of the allowed range, so the first draw replaces them.
  float lowestEnd = 10, highestEnd = 0;
  for (int i = 0; i < 300; ++i) {
    ai.createPath(Direction::Both, 0.5f, 0.5f, ball);
    Curve c = ReadCurve(ai);
    ASSERT_GE(c.middle.y, 0.145f - 1e-3f);
    ASSERT_LE(c.middle.y, 4.3f + 1e-3f);
    ASSERT_GE(c.end.y, 0.145f - 1e-4f);
    ASSERT_LE(c.end.y, 2.8f + 1e-4f);
    EXPECT_NEAR(c.middle.z, ball.z / 2, 1e-3f);
    lowestEnd = std::min(lowestEnd, c.end.y);
    highestEnd = std::max(highestEnd, c.end.y);
  }
  // The bounds in the loop would also hold for a constant height; these two checks make the draws
  // reach near both ends of 0.145 to 2.8.
  EXPECT_LT(lowestEnd, 0.5f);
  EXPECT_GT(highestEnd, 2.5f);
}

TEST_F(ShootAIPathTest, TheWallPushesTheMiddleElevenUnitsOutFromFarAway) {
  Wall::share->setIsWall(true);
  ai.createPath(Direction::Left, 0, 0, {0, 0.16f, -30});
  // -30 + 11 = -19, where half the distance would give -15.
  EXPECT_NEAR(ReadCurve(ai).middle.z, -19, 1e-3f);
}

struct EndCase {
  // Becomes part of the GoogleTest name, so it must be unique and made of letters and digits.
  const char* name;
  Direction direction;
  float difficulty;
  float minX, maxX;
};

// Takes the seed and ai from ShootAIPathTest, which already derives from the test class, so only
// the parameter interface is added.
class ShootAIEndTest : public ShootAIPathTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ShootAIEndTest, EndsOnTheChosenSideAsNearThePostAsTheDifficultySays) {
  const EndCase& e = GetParam();
  float lowest = 10, highest = -10;
  for (int i = 0; i < 300; ++i) {
    ai.createPath(e.direction, 0.5f, e.difficulty, {-6, 0.16f, -22});
    float x = ReadCurve(ai).end.x;
    ASSERT_GE(x, e.minX) << i;
    ASSERT_LE(x, e.maxX) << i;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  // The draws spread over the whole range, not one end of it.
  float span = e.maxX - e.minX;
  // For RightHard the span is 0.15, so some end must fall below 3.315 and some above 3.435.
  EXPECT_LT(lowest, e.minX + span * 0.1f);
  EXPECT_GT(highest, e.maxX - span * 0.1f);
}

// Difficulty 1 narrows a one-sided end to the last 0.15 before 3.45, and 7 must give the same
// range as 1. BothHard only bounds the two outer edges; the test after this one checks the gap in
// the middle.
INSTANTIATE_TEST_SUITE_P(
    Ends, ShootAIEndTest,
    ::testing::Values(EndCase{"RightHard", Direction::Right, 1, 3.3f, 3.45f},
                      EndCase{"LeftHard", Direction::Left, 1, -3.45f, -3.3f},
                      EndCase{"RightEasy", Direction::Right, 0, 0, 3.45f},
                      EndCase{"LeftEasy", Direction::Left, 0, -3.45f, 0},
                      EndCase{"BothHard", Direction::Both, 1, -3.45f, 3.45f},
                      EndCase{"OverOneIsOne", Direction::Right, 7, 3.3f, 3.45f}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

TEST_F(ShootAIPathTest, BothSidesComeUpAndNeverBetweenThePostsWhenHard) {
  int left = 0, right = 0;
  for (int i = 0; i < 200; ++i) {
    ai.createPath(Direction::Both, 0, 1, {0, 0.16f, -20});
    (ReadCurve(ai).end.x < 0 ? left : right)++;
    ASSERT_GE(std::fabs(ReadCurve(ai).end.x), 3.3f);
  }
  // An even split would be about 100 each, so 60 leaves room for chance and still catches a strong
  // lean to one side.
  EXPECT_GT(left, 60);
  EXPECT_GT(right, 60);
}

TEST_F(ShootAIPathTest, PathsStayOutsideTheControlLimitButForTheFirstPoint) {
  float limit = ai._ballControlLimit;
  // The first point lies at z = -3, so a limit above 3 makes it the one exception and lets the
  // loop below start at k = 1.
  ASSERT_GT(limit, 3);
  for (int i = 0; i < 200; ++i) {
    Vector3 ball{engine::Random::Range(-15.0f, 15.0f), 0.16f, -engine::Random::Range(16.5f, 35.0f)};
    Wall::share->setIsWall(i % 2 == 0);
    auto path = ai.createPath(Direction::Both, engine::Random::value(), engine::Random::value(), ball);
    ASSERT_GE(path.size(), 2u);
    EXPECT_NEAR(path.front().z, -3, 1e-3f) << i;
    for (size_t k = 1; k < path.size(); ++k) {
      ASSERT_LT(path[k].z, -limit) << i << " point " << k;
      ASSERT_LT(path[k].z, path[k - 1].z) << "ordered from the goal towards the ball";
    }
    // The ball itself is not a point to steer to.
    EXPECT_GT(path.back().z, ball.z + 1e-3f);
    // The debug path keeps its 12 samples even though the returned path leaves out the ball.
    EXPECT_EQ(ai._debugPath.size(), 12u);
  }
}

TEST_F(ShootAIPathTest, CurlStaysWithinTheBoundsOfThePath) {
  float curl = 0;
  auto token = ShootAI::EventChangeCurveRange.Add([&](float c) { curl = c; });
  for (int i = 0; i < 200; ++i) {
    Vector3 ball{engine::Random::Range(-15.0f, 15.0f), 0.16f, -engine::Random::Range(16.5f, 40.0f)};
    ai.createPath(Direction::Both, 1, engine::Random::value(), ball);
    ASSERT_GE(curl, ai._maxLeft - 1e-4f);
    ASSERT_LE(curl, ai._maxRight + 1e-4f);
    // The full curl level keeps at least 95% of the bound.
    ASSERT_GE(std::fabs(curl), 0.95f * std::min(-ai._maxLeft, ai._maxRight) - 1e-4f);
    // From beyond 32 units both bounds are the full 3.5; nearer spots may cut one, as the next
    // test shows.
    if (-ball.z > 32) {
      EXPECT_EQ(ai._maxLeft, -3.5f);
      EXPECT_EQ(ai._maxRight, 3.5f);
    }
  }
  // The listener writes to the local curl, which is gone once the test returns.
  ShootAI::EventChangeCurveRange.Remove(token);
}

TEST_F(ShootAIPathTest, FromTheNearestSpotTheCurlTowardsTheAimedSideShrinks) {
  ai.createPath(Direction::Right, 0, 1, {0, 0.16f, -16.5f});
  float x = ReadCurve(ai).end.x;
  // An end at x = 3.3 leaves 3.5 - 3.5 * 3.3 / 3.4, about 0.1, of curl to the right. The min stops
  // an end beyond 3.4 from turning the bound negative.
  EXPECT_NEAR(ai._maxRight, 3.5f - 3.5f * std::min(x / 3.4f, 1.0f), 1e-4f);
  EXPECT_EQ(ai._maxLeft, -3.5f);
}

struct AtZCase {
  float z;
  Vector3 expected;
};

TEST(FindPointInPathAtZTest, InterpolatesBetweenSamplesByDepth) {
  // A straight line: every depth has its exact point, whatever the easing.
  std::vector<Vector3> line{{2, 1, 0}, {2, 1, -5}, {2, 1, -10}};
  // -20 lies past the last point and 1 before the first, so both are expected to stop at the
  // nearest end of the line.
  for (auto c : {AtZCase{-3, {2, 1, -3}}, AtZCase{-7.5f, {2, 1, -7.5f}}, AtZCase{-10, {2, 1, -10}},
                 AtZCase{-20, {2, 1, -10}}, AtZCase{1, {2, 1, 0}}}) {
    Vector3 p = ShootAI::findPointInPathAtZ(engine::Ease::InOutCubic, line, 10, c.z);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.z;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.z;
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.z;
  }
}

TEST(FindPointInPathAtZTest, FollowsTheCurveNotItsControlPoints) {
  // Quadratic: at t = 1/2 the curve is at (P0 + 2 P1 + P2) / 4.
  std::vector<Vector3> curve{{0, 0, 0}, {0, 4, -10}, {0, 0, -20}};
  // At t = 1/2 the depth is (0 - 20 - 20) / 4 = -10 and the height (0 + 8 + 0) / 4 = 2, while the
  // control point itself is at 4.
  Vector3 p = ShootAI::findPointInPathAtZ(engine::Ease::Linear, curve, 10, -10);
  EXPECT_NEAR(p.y, 2, 0.05f);
}

TEST_F(ShootAIPathTest, AComputerShotSteersTheBallAlongItsPath) {
  Wall::share->setIsWall(false);
  RemoveKeeper();
  PlaceBall(0, -20);
  ai.shoot(Direction::Right, 0, 1);
  ASSERT_TRUE(ai._isShootByAI);
  // The path is ordered from the goal, so following starts at the last index, nearest the ball,
  // and works down to the first.
  EXPECT_EQ(ai._index, static_cast<int32_t>(ai._ballPath.size()) - 1);
  ASSERT_TRUE(ai._multiSelection);
  ASSERT_EQ(ai._multiSelection->_gos.size(), ai._ballPath.size());
  EXPECT_NEAR(ai._multiSelection->_gos[0]->transform()->position().z, -3, 1e-3f);
  Vector3 release = ai._ballPath.front();
  // Stops at the first frame without following, so the position read below is just past the
  // release point; 300 frames cap the wait.
  for (int i = 0; i < 300 && ai._isShootByAI; ++i) Frames(1);
  EXPECT_FALSE(ai._isShootByAI) << "following stops past the first point";
  // Let go 3 units out, the ball passes the last point on its way to the chosen corner.
  Vector3 p = ai.transform()->position();
  EXPECT_GE(p.z, release.z);
  EXPECT_NEAR(p.x, release.x, 0.6f);
  EXPECT_NEAR(p.y, release.y, 0.6f);
  EXPECT_GT(p.x, 1.5f);
}

TEST_F(ShootAIPathTest, APlacementEndsAComputerShotInFlight) {
  PlaceBall(3, -25);
  ai.shoot(Direction::Left, 0.5f, 0.5f);
  Frames(10);
  ASSERT_TRUE(ai._isShootByAI);
  // Shows that the ball had really left its spot before the second placement ends the shot.
  EXPECT_GT(ai.transform()->position().z, -25);
  PlaceBall(3, -25);
  EXPECT_FALSE(ai._isShootByAI);
  ai.shoot();
  ai.reset();
  EXPECT_FALSE(ai._isShootByAI);
}

TEST_F(ShootAIPathTest, AKickReplacesThePreviousMarkers) {
  PlaceBall(0, -18);
  ai.shoot();
  // A copy of the handles, because the second kick fills _gos with new markers. A handle tests
  // false once its object is destroyed.
  std::vector<engine::Ref<engine::GameObject>> first = ai._multiSelection->_gos;
  PlaceBall(0, -18);
  ai.shoot();
  Frames(1);
  for (auto& go : first) EXPECT_FALSE(go);
  EXPECT_EQ(ai._multiSelection->_gos.size(), ai._ballPath.size());
}

}  // namespace

#include <cmath>

#include "FreeKickFixture.h"
#include "engine/Random.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kKicks = 1000;  // sanitizer builds run ten times slower; the memory checks need fewer
#else
constexpr int kKicks = 10000;
#endif

// Random kicks from random spots: every one is decided, the ball stays on
// the pitch and nothing becomes NaN.
TEST_F(FreeKickTest, TenThousandRandomKicks) {
  engine::Random::InitState(2024);
  int goals = 0;
  for (int i = 0; i < kKicks; ++i) {
    NextTurn();
    ScriptedPlayer::Kick k{{engine::Random::Range(-9.0f, 9.0f), engine::Random::Range(0.0f, 4.0f), 0},
                           engine::Random::Range(-150.0f, 150.0f)};
    auto out = Kick(k, 30);  // a weak roller may take twenty seconds to stop wide of the goal
    ASSERT_TRUE(out) << "kick " << i << " was never decided";
    goals += out->goal;
    engine::Vector3 p = Shoot::share->transform()->position();
    ASSERT_TRUE(p.isFinite()) << "kick " << i;
    ASSERT_LT(std::fabs(p.x), 40.0f) << "kick " << i;
    ASSERT_GT(p.z, -65.0f) << "kick " << i;
    ASSERT_LT(p.z, 25.0f) << "kick " << i;
    ASSERT_GT(p.y, -0.5f) << "kick " << i;
  }
  EXPECT_GT(goals, 0);
}

}  // namespace

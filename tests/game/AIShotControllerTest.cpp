/*
 * Checks when the computer opponent takes its shot, by counting the kicks heard on
 * Shoot::EventShoot. The fixture puts the match into a multiplayer game on the opponent's turn; a
 * test may change that state, then places the ball, which prepares the turn, and lets time pass.
 * The base fixture keeps the match controller disabled, so the turn state is set by hand.
 */
#include <cmath>

#include "FreeKickFixture.h"
#include "engine/Random.h"
#include "game/AIShotController.h"
#include "game/GameController.h"
#include "game/shooting/ShootAI.h"

namespace {

class AIShotControllerTest : public FreeKickTest {
 protected:
  AIShotControllerTest() {
    engine::Random::InitState(11);
    controller = engine::GameObject::Create("AIShot")->AddComponent<AIShotController>();
    // Non-zero values before the first frame let LevelsStartAtZero show that start-up clears the
    // levels, not merely that they default to zero.
    controller->curveLevel = 0.7f;
    controller->difficultyShootLevel = 0.7f;
    Frames(1);
    kickToken = Shoot::EventShoot.Add([this] { ++kicks; });
    GameController& match = *GameController::Instance;
    match.gameState = GameState::MultiPlayer;
    match.turnState = TurnState::Opponent;
  }
  // The event is static and outlives the fixture, so a handler left behind would write to a
  // destroyed `kicks`.
  ~AIShotControllerTest() override { Shoot::EventShoot.Remove(kickToken); }

  engine::Ref<AIShotController> controller;
  int kicks = 0;
  engine::Event<>::Token kickToken = 0;
};

TEST_F(AIShotControllerTest, LevelsStartAtZero) {
  EXPECT_EQ(AIShotController::Instance.get(), controller.get());
  EXPECT_EQ(controller->curveLevel, 0);
  EXPECT_EQ(controller->difficultyShootLevel, 0);
}

TEST_F(AIShotControllerTest, TheOpponentKicksTwoAndAHalfSecondsIntoItsTurnAndIsDecidedOnce) {
  RemoveKeeper();
  PlaceBall(-4, -21);
  size_t before = outcomes.size();
  // Together with the two frames PlaceBall runs, this ends at about 2.33 s, short of the 2.5 s
  // delay; the next 0.3 s goes past it.
  Seconds(2.3f);
  EXPECT_EQ(kicks, 0);
  Seconds(0.3f);
  ASSERT_EQ(kicks, 1);
  EXPECT_TRUE(ShootAI::shareAI->_isShootByAI);
  for (int i = 0; i < 600 && outcomes.size() == before; ++i) Frames(1);
  ASSERT_EQ(outcomes.size(), before + 1) << "the computer's shot was never decided";
  // One second stays inside the 1.5 s the fixture waits before it resets the turn, so a second
  // outcome here could only come from the same shot.
  Seconds(1.0f);
  EXPECT_EQ(outcomes.size(), before + 1);
  EXPECT_EQ(kicks, 1);
  EXPECT_TRUE(ShootAI::shareAI->transform()->position().isFinite());
}

TEST_F(AIShotControllerTest, ATurnPreparedAgainGivesOneKick) {
  PlaceBall(0, -20);
  Seconds(1);
  PlaceBall(0, -20);
  // The first placement's kick would be due at about 2.5 s and the second's at about 3.5 s.
  // Running to 4 s covers both, so a first kick that was still pending would make the count two.
  Seconds(3);
  EXPECT_EQ(kicks, 1);
}

// Each case departs in one field from the state that allows a kick: a multiplayer game, the
// opponent's turn, the match not ended.
struct GateCase {
  const char* name;
  GameState state;
  TurnState turn;
  bool endGame;
};

class AIShotGateTest : public AIShotControllerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AIShotGateTest, NoKickOutsideTheOpponentsLiveTurns) {
  GameController& match = *GameController::Instance;
  match.gameState = GetParam().state;
  match.turnState = GetParam().turn;
  match.endGame = GetParam().endGame;
  PlaceBall(0, -20);
  Seconds(3);
  EXPECT_EQ(kicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, AIShotGateTest,
    ::testing::Values(GateCase{"SinglePlayer", GameState::SinglePlayer, TurnState::Opponent, false},
                      GateCase{"PlayersTurn", GameState::MultiPlayer, TurnState::Player, false},
                      GateCase{"MatchDecided", GameState::MultiPlayer, TurnState::Opponent, true}),
    [](const ::testing::TestParamInfo<GateCase>& p) { return std::string(p.param.name); });

TEST_F(AIShotControllerTest, ADestroyedControllerNoLongerListens) {
  engine::Object::Destroy(controller->gameObject());
  Frames(1);
  EXPECT_FALSE(AIShotController::Instance);
  PlaceBall(0, -20);
  Seconds(3);
  EXPECT_EQ(kicks, 0);
}

TEST_F(AIShotControllerTest, AIShootKicksAtOnceAndResetAIClearsTheLevels) {
  controller->curveLevel = 1;
  controller->difficultyShootLevel = 1;
  controller->AIShoot();
  EXPECT_EQ(kicks, 1);
  // The curve may start on either side, so only the distance from the middle is compared.
  EXPECT_GE(std::fabs(ShootAI::shareAI->_debugPath.front().x), 3.3f);
  controller->ResetAI();
  EXPECT_EQ(controller->curveLevel, 0);
  EXPECT_EQ(controller->difficultyShootLevel, 0);
}

}  // namespace

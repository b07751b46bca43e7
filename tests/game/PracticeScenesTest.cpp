/*
 * Plays the practice scenes and judges them mostly from outside, through two static events: a kick
 * and a shot's end. The fixture counts both, so kicks minus decided is the number of shots still
 * open. Some tests let the ball's flight decide a shot, while the match test raises the end event
 * itself to script a result. Load does not clear the counters, so a test that loads several scenes
 * either compares with an earlier value or sets them back.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "game/practice/DebugPanels.h"
#include "game/practice/DemoShooting.h"
#include "game/practice/SimpleMatchLogic.h"
#include "game/scene/PracticeScenes.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeperHorizontalFly.h"
#include "game/shooting/ShootAI.h"
#include "game/shooting/ShotReset.h"
#include "game/shooting/SwitchCamera.h"
#include "game/versus/PlayerHUD.h"
#include "game/versus/ProfileController.h"
#include "testkit/EngineFixture.h"

namespace {

class PracticeScenesTest : public testkit::EngineTest {
 protected:
  PracticeScenesTest() {
    // A fixed seed makes the random choices repeatable, so a failing run can be played again.
    engine::Random::InitState(5);
    RegisterPracticeScenes();
    kickToken = Shoot::EventShoot.Add([this] { ++kicks; });
    endToken = GoalDetermine::EventFinishShoot.Add(
        [this](bool goal, Area) {
          ++decided;
          goals += goal ? 1 : 0;
        },
        nullptr);
  }
  ~PracticeScenesTest() override {
    // The listeners capture this fixture while the events are static; left in place, they would
    // write to a destroyed object at the next shot.
    Shoot::EventShoot.Remove(kickToken);
    GoalDetermine::EventFinishShoot.Remove(endToken);
  }
  void Load(const std::string& scene) {
    engine::SceneManager::LoadScene(scene);
    Frames(3);
  }
  ShootAI& ball() { return *ShootAI::shareAI; }

  int kicks = 0, decided = 0, goals = 0;
  engine::Event<>::Token kickToken = 0;
  engine::Event<bool, Area>::Token endToken = 0;
};

// A thousand computer kicks in each scene: every one is decided once and the
// ball never leaves the numbers. In the practice match the computer also
// takes the player's kicks, and a finished match is started again.
class ThousandKicksTest : public PracticeScenesTest, public ::testing::WithParamInterface<const char*> {};

// The loop stops at 1000 kicks or after 400000 frames, about 13333 s of game time at 30 frames a
// second. Running out of frames shows up below as too few kicks.
TEST_P(ThousandKicksTest, AreAllDecided) {
  {
    Load(GetParam());
    auto* match = engine::FindObjectOfType<SimpleMatchLogic>();
    const float dt = 1.0f / 30;
    for (int frame = 0; frame < 400000 && kicks < 1000; ++frame) {
      // The player's kick is taken only when earlier kicks are decided and no shot is marked as
      // under way, which keeps the difference checked below at one or less.
      if (match) {
        if (match->resultPanel->activeSelf()) match->Restart();
        // The player's turn, taken by the computer at once.
        if (!match->IsComputerTurn() && ball().isShooting() && !ball()._isShoot && !ball()._isShootByAI &&
            kicks == decided)
          ball().shoot();
      }
      Frames(1, dt);
      ASSERT_TRUE(ball().transform()->position().isFinite()) << "kick " << kicks;
      // With 12 kicks, 11 decided is a ball in flight; 10 decided means a new kick began over an
      // open one.
      ASSERT_LE(kicks - decided, 1) << "a kick was never decided";
    }
    // The loop ends on the last kick, whose ball is still in play; it gets up to 600 frames, or 20
    // s, to be decided.
    for (int i = 0; i < 600 && decided < kicks; ++i) Frames(1, dt);
    EXPECT_EQ(kicks, 1000);
    EXPECT_EQ(decided, kicks);
    // Both outcomes must occur, so a goal decision stuck on one answer fails here.
    EXPECT_GT(goals, 0);
    EXPECT_LT(goals, kicks);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ThousandKicksTest, ::testing::Values("Practice", "DemoShoot", "DemoKeeper"));

TEST_F(PracticeScenesTest, TheLevelSliderPicksOneOfFourLevels) {
  Load("Practice");
  auto* match = engine::FindObjectOfType<SimpleMatchLogic>();
  ASSERT_NE(match, nullptr);
  struct Case {
    float value;
    int level;
  };
  // The expected levels fit the whole part of three times the value: 0.33 gives 0.99 and level 0,
  // 0.34 gives 1.02 and level 1. Values outside 0 to 1 end at the nearest level, so -1 gives 0 and
  // 4 gives 3, which also keeps the array index in range.
  for (const Case& c : {Case{0, 0}, Case{0.33f, 0}, Case{0.34f, 1}, Case{0.67f, 2}, Case{1, 3}, Case{-1, 0}, Case{4, 3}}) {
    match->OnChange_ShootAILevel(c.value);
    EXPECT_EQ(match->shootLevelText->text(), std::to_string(c.level)) << c.value;
    EXPECT_FLOAT_EQ(match->_curveLevel, match->_curveLevels[static_cast<size_t>(c.level)]);
    EXPECT_FLOAT_EQ(match->_difficultyShootLevel, match->_difficultyShootLevels[static_cast<size_t>(c.level)]);
  }
}

// Turns alternate: the player at the computer's keeper from the front, then
// the computer, 2 s into its turn, at the player's keeper from behind the
// goal; the next turn comes 2 s after a shot ends. Five rounds decide.
TEST_F(PracticeScenesTest, APracticeMatchAlternatesAndEndsWithAResult) {
  struct Case {
    const char* name;
    std::vector<bool> goals;  // per kick: player, computer, player, ...
    const char* result;
  };
  // Ten kicks make five rounds, with even indexes for the player. In the first row kicks 0 and 2
  // score, a 2:0 win; in the second only kick 1, a 0:1 loss; in the third one each, a draw.
  const Case cases[] = {
      {"won", {true, false, true, false, false, false, false, false, false, false}, "You Won"},
      {"lost", {false, true, false, false, false, false, false, false, false, false}, "You Lose"},
      {"drawn", {true, true, false, false, false, false, false, false, false, false}, "Duel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load("Practice");
    auto* match = engine::FindObjectOfType<SimpleMatchLogic>();
    ASSERT_NE(match, nullptr);
    for (size_t k = 0; k < c.goals.size(); ++k) {
      const bool computer = k % 2 == 1;
      ASSERT_EQ(match->IsComputerTurn(), computer) << k;
      // Keeper control, camera side and the right to shoot must change together with the turn.
      EXPECT_EQ(GoalKeeperHorizontalFly::share->IsAIControl(), !computer);
      EXPECT_EQ(SwitchCamera::share->IsFront(), !computer);
      EXPECT_EQ(ball().willBeShootByUser, !computer);
      if (computer) {
        const int before = kicks;
        // The waits after the previous shot sum to 2.1 s, so about 0.1 s of this turn has passed.
        // After 1.7 s more it stands near 1.8 s, before the kick, and after another 0.4 s near 2.2
        // s, past it.
        Seconds(1.7f);
        EXPECT_EQ(kicks, before) << "the computer waits 2 s";
        Seconds(0.4f);
        EXPECT_EQ(kicks, before + 1);
        ResetShootingComponents(false);  // this test decides the shot itself
      }
      GoalDetermine::EventFinishShoot(c.goals[k], c.goals[k] ? Area::Normal : Area::None);
      // The last kick has no next turn, so the result panel is expected without any time passing.
      if (k + 1 < c.goals.size()) {
        Seconds(1.9f);
        // At 1.9 s the turn count has already moved on, though the next turn is only set up at 2
        // s; the last 0.2 s carry the test across that point.
        EXPECT_EQ(match->IsComputerTurn(), !computer) << "the count moves at the shot's end";
        Seconds(0.2f);
      }
    }
    EXPECT_TRUE(match->resultPanel->activeSelf());
    EXPECT_EQ(match->resultText->text(), c.result);
    EXPECT_EQ(match->turnText->text(), "5/5");
    match->Restart();
    EXPECT_FALSE(match->resultPanel->activeSelf());
    EXPECT_EQ(match->scoreMeText->text(), "0");
    EXPECT_EQ(match->scoreAIText->text(), "0");
    EXPECT_EQ(match->turnText->text(), "1/5");
  }
}

TEST_F(PracticeScenesTest, DemosShootAtEveryNewTurnWithTheirKeeperAndView) {
  struct Case {
    const char* scene;
    bool keeperIsComputer;
  };
  for (const Case& c : {Case{"DemoShoot", true}, Case{"DemoKeeper", false}}) {
    SCOPED_TRACE(c.scene);
    // Cleared before the load, so the check for exactly one kick covers this scene alone; decided
    // is cleared at the end of the pass for the same reason.
    kicks = 0;
    Load(c.scene);
    EXPECT_EQ(GoalKeeperHorizontalFly::share->IsAIControl(), c.keeperIsComputer);
    EXPECT_EQ(SwitchCamera::share->IsFront(), c.keeperIsComputer);
    Seconds(1.6f);
    EXPECT_EQ(kicks, 1) << "1.5 s after the ball was placed";
    auto* demo = engine::FindObjectOfType<DemoShooting>();
    // Switched off after the first kick, so that shot still runs to its end and only the following
    // turn is left without one.
    demo->autoShoot = false;
    for (int i = 0; i < 600 && decided == 0; ++i) Frames(1);
    Seconds(4);
    EXPECT_EQ(kicks, 1) << "without auto-shoot the next turn waits";
    decided = 0;
  }
}

// The practice scene holds the versus pieces: a profile, an opponent and
// both displays, and the debug panels that tune the shooting components.
TEST_F(PracticeScenesTest, ThePracticeSceneHoldsTheVersusDisplaysAndTheDebugPanels) {
  Load("Practice");
  Seconds(0.3f);
  ProfileController* profiles = ProfileController::Instance.get();
  ASSERT_NE(profiles, nullptr);
  ASSERT_TRUE(profiles->userProfile);
  ASSERT_TRUE(profiles->opponentProfile);
  int shown = 0;
  for (auto* hud : engine::FindObjectsOfType<PlayerHUD>()) {
    ++shown;
    EXPECT_EQ(hud->playerName->text(),
              hud->isPlayer ? profiles->userProfile->Nickname() : profiles->opponentProfile->Nickname());
  }
  // The loop would pass with no displays at all, so their number is checked too.
  EXPECT_EQ(shown, 2);

  // The argument lets the search find the panel while it is inactive; it is then switched on and
  // given a frame before use.
  auto* panel = engine::FindObjectOfType<ShootDebug>(true);
  ASSERT_NE(panel, nullptr);
  panel->gameObject()->SetActive(true);
  Frames(1);
  ShootAI::shareAI->reset(2, -22);
  // No frame runs after the reset, so the panel must follow the reset itself. Whole metres are
  // padded to two digits: 2 is shown as 02.00m.
  EXPECT_EQ(panel->zText->text(), "-22.00m");
  EXPECT_EQ(panel->xText->text(), "02.00m");
  panel->limitSlider->setValue(6);
  EXPECT_FLOAT_EQ(ShootAI::shareAI->_ballControlLimit, 6);
  EXPECT_EQ(DebugValue(0.4f), "0.4000");

  auto* ai = engine::FindObjectOfType<ShootAIDebug>(true);
  ai->difficultySlider->setValue(1);
  EXPECT_FLOAT_EQ(ShootAI::shareAI->_difficulty, 1);
  const int before = kicks;
  ai->Kick();
  // The kick is counted during the call, with no frame needed.
  EXPECT_EQ(kicks, before + 1);
  EXPECT_FALSE(ai->curveRangeText->text().empty()) << "the curl range of the new path";
}

}  // namespace

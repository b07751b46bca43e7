#include "game/ui/CanvasGameContinue.h"

#include <gtest/gtest.h>

#include <set>

#include "MatchWorld.h"

class CanvasGameContinueTest : public MatchTest {
 protected:
  CanvasGameContinue& screen() { return *ui().canvasContinueScreen->GetComponent<CanvasGameContinue>(); }
};

TEST_F(CanvasGameContinueTest, CountdownShowsTwoOneZeroThenGameOver) {
  Enter();
  Miss();
  std::vector<std::string> shown;
  for (int i = 0; i < 200 && ui().IsContinueScreenShown(); ++i) {
    Frames(1);
    std::string t = screen().countdownText->text();
    if (shown.empty() || shown.back() != t) shown.push_back(t);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));
  EXPECT_TRUE(ui().IsGameOverShown());
  EXPECT_FALSE(game().continueUsedThisCycle);
}

TEST_F(CanvasGameContinueTest, ATapBeforeTheEndContinuesAndNoGameOverFollows) {
  Enter();
  Miss();
  Seconds(2.9f);
  ASSERT_TRUE(ui().IsContinueScreenShown());
  Tap();
  Seconds(3);
  EXPECT_TRUE(game().continueUsedThisCycle);
  EXPECT_FALSE(ui().IsGameOverShown());
  EXPECT_TRUE(ui().canvasSinglePlayerGameplay->activeSelf());
  EXPECT_TRUE(shooting());
}

// The tap that lands on the frame the countdown has run out must not continue
// a run whose game over is already on its way.
TEST_F(CanvasGameContinueTest, ATapOnTheFrameTheCountdownEndsOpensOnlyGameOver) {
  Enter();
  Miss();
  Frames(1);
  screen().countdownTime = 0.001f;
  Frames(1);  // the countdown runs out
  ASSERT_LE(screen().countdownTime, 0);
  Tap();
  Seconds(2);
  EXPECT_TRUE(ui().IsGameOverShown());
  EXPECT_FALSE(game().continueUsedThisCycle);
  EXPECT_FALSE(ui().canvasSinglePlayerGameplay->activeSelf());
}

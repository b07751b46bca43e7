/*
 * Enters a match and inspects the interface that was built: whether each caption fits its box,
 * which screens are active at the start and how many lives are shown. Stored preferences have to
 * be written before Enter, because the tests read the interface right after it.
 */
#include "game/ui/GameUiBuilder.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/TextGraphic.h"
#include "MatchWorld.h"

class GameUiBuilderTest : public MatchTest {};

// At 540 x 960 every caption of every screen fits its box on its own lines.
TEST_F(GameUiBuilderTest, EveryCaptionFitsItsBox) {
  Enter();
  ui().GoalScored();
  // Misfits are gathered rather than reported one at a time, so a single failure names them all.
  std::vector<std::string> tooWide;
  // The argument includes inactive objects, so captions on screens that are still hidden are
  // measured too.
  for (auto* text : engine::FindObjectsOfType<engine::TextGraphic>(true)) {
    if (text->text().empty()) continue;
    const float width = text->rectTransform()->rect().width;
    std::string longest;
    // Walks the text line by line. For "Game\nOver" the start goes 0, 5, 10; the last is past the
    // size of 9 and ends the loop. The longest line is chosen by its number of characters.
    for (size_t start = 0; start <= text->text().size();) {
      size_t end = text->text().find('\n', start);
      if (end == std::string::npos) end = text->text().size();
      std::string line = text->text().substr(start, end - start);
      if (line.size() > longest.size()) longest = line;
      start = end + 1;
    }
    const std::string whole = text->text();
    // The width is measured on the live caption, so its full text is put back afterwards.
    text->setText(longest);
    if (text->preferredWidth() > width) tooWide.push_back(text->gameObject()->name() + ": " + longest);
    text->setText(whole);
  }
  EXPECT_TRUE(tooWide.empty()) << ::testing::PrintToString(tooWide);
}

TEST_F(GameUiBuilderTest, TheHudShowsTheRunAndTheOtherScreensWait) {
  Enter();
  EXPECT_TRUE(ui().canvasSinglePlayerGameplay->activeSelf());
  EXPECT_TRUE(ui().canvasControl->activeSelf());
  EXPECT_FALSE(ui().IsContinueScreenShown());
  EXPECT_FALSE(ui().IsGameOverShown());
  EXPECT_FALSE(ui().canvasGoalScreen->activeSelf());
  EXPECT_EQ(ui().GoalkeeperLevelText(), "Goalkeeper: Rookie");
  EXPECT_EQ(ui().CurrentScoreText(), "0");
  EXPECT_EQ(ui().numLivesText->text(), "1") << "the first start grants one life";
  EXPECT_NE(engine::GameObject::Find("ScreenOverlay/TopBar"), nullptr);
  EXPECT_TRUE(game().FTUE->activeSelf());
}

TEST_F(GameUiBuilderTest, TheHudShowsTheStoredLives) {
  // With the first start marked as done, the stored five lives are not replaced by the one life it
  // grants.
  engine::PlayerPrefs::SetInt("firstLaunch", 1);
  engine::PlayerPrefs::SetInt("numLives", 5);
  Enter();
  EXPECT_EQ(ui().numLivesText->text(), "5");
}

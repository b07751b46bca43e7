/*
 * Plays runs in the match scene and checks the rules around them: the one continue, game over,
 * stored best scores, wall and keeper level, the rate prompt, and the events sent. A match test
 * calls Enter, drives the run with Goal, Miss and Tap, and uses Frames and Seconds to reach the
 * delayed effects. Whatever the match must find on entering, such as a team name, stored flag or
 * asset folder, is set before Enter. Several waits sit just below and just above a delay, so
 * changing a delay in the game means changing them too.
 */
#include "game/GameController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Application.h"
#include "game/dayscore/TodayHighScoreController.h"
#include "game/shooting/Wall.h"
#include "game/ui/CanvasGameContinue.h"
#include "game/ui/GoalText.h"
#include "MatchWorld.h"

using engine::PlayerPrefs;

class GameControllerTest : public MatchTest {};

TEST_F(GameControllerTest, FirstMissOpensTheContinueScreenAndTheSecondGameOverLater) {
  Enter();
  Goals(2);
  Miss();
  Frames(1);
  EXPECT_TRUE(ui().IsContinueScreenShown());
  EXPECT_FALSE(ui().IsGameOverShown());
  EXPECT_FALSE(shooting());

  Seconds(2);  // past the reset: the continue screen still holds shooting off
  EXPECT_FALSE(shooting());
  Tap();
  EXPECT_FALSE(ui().IsContinueScreenShown());
  EXPECT_TRUE(game().continueUsedThisCycle);
  // 0.8 s and then 1.1 s after the tap: one just before and one just after the 1 s hold.
  Seconds(0.8f);
  EXPECT_FALSE(shooting());
  Seconds(0.3f);
  EXPECT_TRUE(shooting()) << "shooting resumes 1 s after the tap";
  EXPECT_EQ(goals(), 2) << "the run goes on from the missed shot's score";

  Miss();
  // Game over follows the second miss by about 1.5 s: 1.4 s is still too early, and 1.6 s is past
  // it.
  Seconds(1.4f);
  EXPECT_FALSE(ui().IsContinueScreenShown()) << "one continue per run";
  EXPECT_FALSE(ui().IsGameOverShown());
  Seconds(0.2f);
  EXPECT_TRUE(ui().IsGameOverShown());
  EXPECT_FALSE(ui().canvasSinglePlayerGameplay->activeSelf());
  EXPECT_FALSE(ui().canvasControl->activeSelf());
}

TEST_F(GameControllerTest, AMissStoresTheBestAndTheDaysBestWhenReached) {
  Enter();
  ASSERT_FALSE(PlayerPrefs::HasKey("HS"));
  int daysBestHeard = -1;
  TodayHighScoreController::TodayHighscoreUpdatedE.Add([&](int32_t v) { daysBestHeard = v; }, nullptr);
  TodayHighScoreController::Instance->setTodaysHighScore(3);
  GoalDetermine::Instance->goals = 3;  // a run at 3 that the goals did not record
  Miss();
  EXPECT_EQ(PlayerPrefs::GetInt("HS", -1), 3) << "stored when the goal count equals the best (>=)";
  EXPECT_EQ(daysBestHeard, 3) << "equal to the day's best counts as beating it";
  EXPECT_EQ(TodayHighScoreController::Instance->TodaysHighScore(), 3);
  // The handler refers to a local variable and the event is static, so it must be gone before the
  // test returns. Between adding and clearing there are only EXPECT checks, since a failed ASSERT
  // would return early and leave it behind.
  TodayHighScoreController::TodayHighscoreUpdatedE.Clear();
}

// A phone game ends by being killed: what a run reached is on disk as soon
// as the run ends, not at a clean exit.
TEST_F(GameControllerTest, AMissWritesTheBestAndTheDaysBestAtOnce) {
  Enter();
  TodayHighScoreController::Instance->setTodaysHighScore(2);
  GoalDetermine::Instance->goals = 4;
  Miss();
  // Reading the file again drops values held only in memory; a best that was set but not written
  // would come back as the default -1.
  PlayerPrefs::Reload();  // what a killed process leaves: the file
  EXPECT_EQ(PlayerPrefs::GetInt("HS", -1), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("TodaysHighScore", -1), 4);
}

TEST_F(GameControllerTest, AMissWithoutAnyGoalStillStoresTheBest) {
  Enter();
  Miss();
  EXPECT_TRUE(PlayerPrefs::HasKey("HS"));
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("HS", -1), 0);
}

TEST_F(GameControllerTest, TheWallStandsFromTheSeventhGoalAndContinuingKeepsIt) {
  Enter();
  Goals(6);
  EXPECT_FALSE(Wall::share->IsWall());
  Goal();
  Frames(1);
  EXPECT_TRUE(game().IsWallKick());
  EXPECT_TRUE(Wall::share->IsWall());
  EXPECT_FALSE(Wall::share->_bodies.empty());
  // Goes past the reset that follows a shot by 1.5 s, which is when the wall could be lost.
  Seconds(1.6f);
  EXPECT_TRUE(Wall::share->IsWall()) << "the reset re-places the wall of the run";
  const int level = GoalKeeperLevel::share->_level;
  EXPECT_EQ(level, 2) << "level 2 since the fifth goal";

  Miss();
  // By 2 s the reset after the miss is over and the continue screen is waiting for the tap; the
  // 1.1 s after it covers the 1 s hold on shooting.
  Seconds(2);
  Tap();
  Seconds(1.1f);
  EXPECT_EQ(goals(), 7);
  EXPECT_EQ(GoalKeeperLevel::share->_level, level);
  EXPECT_TRUE(Wall::share->IsWall());
  EXPECT_EQ(ui().CurrentScoreText(), "7");
}

TEST_F(GameControllerTest, RestartResetsGoalsKeeperTitleAndWall) {
  Enter();
  Goals(7);
  Frames(1);
  ASSERT_TRUE(Wall::share->IsWall());
  ASSERT_EQ(ui().GoalkeeperLevelText(), "Goalkeeper: Pro");
  PlayToGameOver();
  ASSERT_TRUE(ui().IsGameOverShown());

  ui().StartSinglePlayerGame(true);
  Frames(1);
  EXPECT_EQ(goals(), 0);
  EXPECT_EQ(GoalKeeperLevel::share->_level, 0);
  EXPECT_EQ(ui().GoalkeeperLevelText(), "Goalkeeper: Rookie");
  EXPECT_EQ(ui().CurrentScoreText(), "0");
  // The best outlives the restart, while the current score goes back to 0.
  EXPECT_EQ(ui().HighScoreText(), "7");
  EXPECT_FALSE(Wall::share->IsWall());
  EXPECT_FALSE(game().IsWallKick());
  for (auto& player : Wall::share->_bodiesEditor) EXPECT_FALSE(player->activeSelf());
  EXPECT_FALSE(game().continueUsedThisCycle);
  EXPECT_FALSE(ui().IsGameOverShown());
  EXPECT_TRUE(ui().canvasSinglePlayerGameplay->activeSelf());
  EXPECT_TRUE(shooting());
}

TEST_F(GameControllerTest, TheFirstRunPlaysFromTheInitialKeeperLevelLaterRunsFromZero) {
  Enter();
  EXPECT_EQ(GoalKeeperLevel::share->_level, 10);
  ui().StartSinglePlayerGame(true);
  EXPECT_EQ(GoalKeeperLevel::share->_level, 0);
}

TEST_F(GameControllerTest, EveryShotEndsWithAResetOneAndAHalfSecondsLater) {
  Enter();
  int turns = 0;
  auto token = Shoot::EventDidPrepareNewTurn.Add([&] { ++turns; }, nullptr);
  for (bool goal : {true, false}) {
    // The count starts again for each shot, so the second round does not see the first one's turn.
    // 1.45 s and 1.55 s lie on either side of the 1.5 s delay.
    turns = 0;
    goal ? Goal() : Miss();
    Seconds(1.45f);
    EXPECT_EQ(turns, 0);
    Seconds(0.1f);
    EXPECT_EQ(turns, 1);
  }
  // The handler refers to the local `turns`, so it may not outlive this test.
  Shoot::EventDidPrepareNewTurn.Remove(token);
}

TEST_F(GameControllerTest, BannerShowsGoalOrMiss) {
  Enter();
  Goal();
  Frames(2);
  ASSERT_TRUE(GoalText::instance);
  EXPECT_TRUE(GoalText::instance->isShowing);
  EXPECT_EQ(GoalText::instance->bannerText->text(), "GOAL!");
  // The banner is gone by about 1.33 s, before the reset at 1.5 s.
  Seconds(1.3f);
  EXPECT_FALSE(GoalText::instance->isShowing);
  Miss();
  Frames(2);
  EXPECT_EQ(GoalText::instance->bannerText->text(), "MISS");
}

TEST_F(GameControllerTest, AnalyticsOfARunComeInOrder) {
  Enter();
  Goals(2);
  PlayToGameOver();
  ui().StartSinglePlayerGame(true);
  std::vector<std::string> runEvents;
  // Other events may be sent during a run, so the exact list is made of these two names. A run to
  // game over has two misses, the one that offers the continue and the one that ends it, and each
  // sends a "Level Complete".
  for (auto& name : SentNames())
    if (name == "View" || name == "Level Complete") runEvents.push_back(name);
  EXPECT_EQ(runEvents, (std::vector<std::string>{"View", "Level Complete", "Level Complete", "View"}));
  const auto& sent = platform::AttributionSdk::Events();
  EXPECT_NE(sent.front().payload.find("new_game"), std::string::npos);
  EXPECT_NE(sent.front().payload.find("Brazil"), std::string::npos);
  EXPECT_EQ(SentCount("Level Complete", "game_completion"), 2);
  EXPECT_EQ(SentCount("View", "restart"), 1);
}

// A disable and enable must not double the handling of every shot.
TEST_F(GameControllerTest, HandlersFollowEnabling) {
  Enter();
  game().setEnabled(false);
  Miss();
  EXPECT_EQ(SentCount("Level Complete"), 0);
  game().setEnabled(true);
  // A count of 1 settles both halves: the miss while disabled was not recorded later, and enabling
  // again did not add a second handler.
  Miss();
  EXPECT_EQ(SentCount("Level Complete"), 1);
}

// Zero and one goal stay below the limit and two reach it. The last case has goals enough, but the
// prompt was shown before, so it must not appear again.
struct RateCase {
  int goalsBeforeRestart;
  bool shownBefore;
  bool prompt;
};

class RatePromptTest : public MatchTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RatePromptTest, RestartAsksTheGateOnlyAfterTwoGoals) {
  const RateCase c = GetParam();
  if (c.shownBefore) PlayerPrefs::SetInt("IsRateDialogShownAfterInstallation", 1);
  Enter();
  Goals(c.goalsBeforeRestart);
  ui().StartSinglePlayerGame(true);
  EXPECT_EQ(MatchServices::Get().ratePopups, c.prompt ? 1 : 0);
  // The flag is set whether the prompt appeared just now or earlier, so a restart must never clear
  // it.
  EXPECT_EQ(GameController::IsRateDialogShownAfterInstallation(), c.prompt || c.shownBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, RatePromptTest,
                         ::testing::Values(RateCase{0, false, false}, RateCase{1, false, false},
                                           RateCase{2, false, true}, RateCase{5, true, false}));

TEST_F(GameControllerTest, GameOverShowsTheRatePromptOnceThenAnInterstitial) {
  MatchServices::Get().interstitialLoaded = true;
  Enter();
  // The first game over spends the one rate prompt; the second finds it used and falls through to
  // the interstitial. Two runs therefore give one of each.
  for (int run = 0; run < 2; ++run) {
    PlayToGameOver();
    ASSERT_TRUE(ui().IsGameOverShown());
    ui().StartSinglePlayerGame(true);
  }
  EXPECT_EQ(MatchServices::Get().ratePopups, 1);
  EXPECT_EQ(MatchServices::Get().interstitialShows, 1);
}

TEST_F(GameControllerTest, GameOverShowsNothingWhenAdsAreOffOrTheGateDeclines) {
  PlayerPrefs::SetString("unityrate.disabled", "true");
  MatchServices::Get().showAds = false;
  // An interstitial is ready on purpose: the count of 0 must come from ads being off, not from
  // having nothing to show.
  MatchServices::Get().interstitialLoaded = true;
  Enter();
  game().ShowRateorAd(false);
  EXPECT_EQ(MatchServices::Get().ratePopups, 0);
  EXPECT_EQ(MatchServices::Get().interstitialShows, 0);
}

TEST_F(GameControllerTest, AMissingTeamIsReportedAndSkipped) {
  MatchServices::Get().TeamName = "Atlantis";
  Enter();
  EXPECT_TRUE(log.Contains("Team not in the table of teams: \"Atlantis\""));
  EXPECT_FALSE(game().flagSprite);
  EXPECT_TRUE(game().FTUE->activeSelf()) << "the first frame goes on to the hint";
  // A goal and its reset show that the run still works without a team.
  Goal();
  Seconds(1.6f);
  EXPECT_EQ(goals(), 1);
}

TEST_F(GameControllerTest, AMissingMaterialIsReportedAndTheFlagsStillShow) {
  // Shipped assets without the team's pitch material.
  const std::filesystem::path assets = dataDir / "assets";
  // The folder gets the flag picture but no CountryMat folder, so the flag lookup succeeds while
  // the material lookup fails.
  std::filesystem::create_directories(assets / "Country");
  std::filesystem::copy_file(std::filesystem::path(engine::Application::assetsPath()) / "Country" / "Brazil.png",
                             assets / "Country" / "Brazil.png");
  // Has to follow the copy, which still reads its source through assetsPath(); switched earlier,
  // the copy would look for the picture in the new folder.
  engine::Application::Facts().assetsPath = assets.string();
  Enter();
  EXPECT_TRUE(log.Contains("Could not find material for Brazil at path CountryMat/Brazil"));
  ASSERT_TRUE(game().flagSprite);
  EXPECT_EQ(ui().flagImage->sprite(), game().flagSprite);
  EXPECT_EQ(ui().flagPostGame->sprite(), game().flagSprite);
}

TEST_F(GameControllerTest, TextureFromSpriteCopiesTheSpriteRectangle) {
  auto tex = std::make_shared<engine::Texture2D>(4, 4);
  auto& px = tex->mutablePixels();
  // The 4 x 4 pixels take 64 bytes, so each byte holds its own index and no value repeats; a match
  // identifies the exact source byte.
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i);
  engine::Sprite sprite;
  sprite.texture = tex;
  sprite.rect = {1.7f, 2.2f, 2.9f, 1.5f};  // truncated to x 1, y 2, 2 x 1
  auto out = GameController::TextureFromSprite(sprite);
  ASSERT_EQ(out->width(), 2);
  ASSERT_EQ(out->height(), 1);
  // The pixel at x 1, y 2 starts at byte (2 * 4 + 1) * 4 = 36 and its right neighbour at 40; in
  // the copy they start at bytes 0 and 4.
  EXPECT_EQ(out->pixels()[0], px[(2 * 4 + 1) * 4]);
  EXPECT_EQ(out->pixels()[4], px[(2 * 4 + 2) * 4]);
}

TEST_F(GameControllerTest, ShotTrackerText) {
  // The separator stands only between the shots, with none at the end.
  EXPECT_EQ(GameController::ShotTrackerToString({1, 0, 1, 1, 0}), "1_0_1_1_0");
}

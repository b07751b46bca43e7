/*
 * Plays short matches in the shared match fixture and checks what the in-game UI shows and stores.
 * Most tests enter the match, score goals or call a UI handler directly, then read back texts,
 * active flags, preferences and logged events. Saved scores and the video and sharing switches are
 * set before Enter(), while the day's best is changed during the match. Whatever depends on time
 * or on background work is reached by stepping with Frames() and Seconds().
 */
#include "game/ui/UIController.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/ui/RectTransform.h"

#include "game/dayscore/TodayHighScoreController.h"
#include "game/lives/LivesController.h"
#include "game/ui/BottomBar.h"
#include "game/ui/GameUI.h"
#include "MatchWorld.h"

using engine::PlayerPrefs;

class UIControllerTest : public MatchTest {
 protected:
  int lives() { return LivesController::Instance->NumLives(); }
  // Frames until the condition holds (the replay encodes on workers).
  bool FramesUntil(const std::function<bool()>& cond, int limit = 2000) {
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // check after the loop covers the effect of the last frame, and its result goes back to the
    // caller, who has to assert it.
    for (int i = 0; i < limit; ++i) {
      if (cond()) return true;
      Frames(1);
    }
    return cond();
  }
};

TEST_F(UIControllerTest, AGoalPassingTheBestStoresItAtOnce) {
  // With a stored best of 2, the second goal only equals it and the third is the first to pass it.
  // The preference is read right after that goal, with no game over in between, so the store must
  // happen on the goal itself.
  PlayerPrefs::SetInt("HS", 2);
  Enter();
  Goals(2);
  EXPECT_EQ(ui().HighScoreText(), "2");
  Goal();
  EXPECT_EQ(PlayerPrefs::GetInt("HS"), 3);
  EXPECT_EQ(ui().HighScoreText(), "3");
  EXPECT_EQ(ui().CurrentScoreText(), "3");
  EXPECT_EQ(ui().LevelCompleteText(), "Level 3");
}

TEST_F(UIControllerTest, AGoalEqualToTheDaysBestBeatsIt) {
  Enter();
  // Set after Enter(), so the HUD has to pick up a change made during the match. One goal stays
  // under the best of 2, the second goal reaches it and leaves the number at 2, and the third
  // moves both the controller and the text to 3.
  TodayHighScoreController::Instance->setTodaysHighScore(2);
  Goals(1);
  EXPECT_EQ(ui().TodayHighScoreText(), "2") << "the HUD follows the day's best";
  Goal();
  EXPECT_EQ(TodayHighScoreController::Instance->TodaysHighScore(), 2);
  EXPECT_EQ(ui().TodayHighScoreText(), "2");
  Goal();
  EXPECT_EQ(TodayHighScoreController::Instance->TodaysHighScore(), 3);
  EXPECT_EQ(ui().TodayHighScoreText(), "3");
}

// One combination for the offer: whether a rewarded video is loaded, the best score stored under
// "HS", and whether the button should be visible right after entering.
struct AdvanceCase {
  bool loaded;
  int best;
  bool show;
};

class AdvanceOfferTest : public MatchTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(AdvanceOfferTest, ShowsOnAFreshRunWithAVideoAndABestOfSeven) {
  const AdvanceCase c = GetParam();
  MatchServices::Get().rewardedLoaded = c.loaded;
  PlayerPrefs::SetInt("HS", c.best);
  Enter();
  EXPECT_EQ(ui().advanceRewardedBtn->activeSelf(), c.show);
  // No goal is scored here: changing the score text to "1" is enough for the next
  // EnableAdvanceRewarded() to hide the button. Only the first case had it visible before, so that
  // is the case in which the button really changes.
  ui().setCurrentScoreText("1");
  ui().EnableAdvanceRewarded();
  EXPECT_FALSE(ui().advanceRewardedBtn->activeSelf()) << "only on a fresh run";
}

// 7 and 6 lie on the two sides of the limit with a video loaded. The case with 9 shows that a high
// best does not help when no video is loaded.
INSTANTIATE_TEST_SUITE_P(Cases, AdvanceOfferTest,
                         ::testing::Values(AdvanceCase{true, 7, true}, AdvanceCase{true, 6, false},
                                           AdvanceCase{false, 9, false}));

TEST_F(UIControllerTest, TheRewardFlagIsClearedAfterEachDismissal) {
  MatchServices::Get().rewardedLoaded = true;
  PlayerPrefs::SetInt("HS", 9);
  Enter();
  // The click shows the video, and the test then plays the ad service's part by calling its
  // callbacks in order, reward first and dismissal second. The grant is read one frame after the
  // dismissal.
  ui().OnAdvanceButtonClicked();
  EXPECT_EQ(MatchServices::Get().rewardedShows, 1);
  MatchServices::Get().OnRewardedVideoRewardGivenCallback();
  MatchServices::Get().OnRewardedVideoDismissedCallback();
  Frames(1);
  EXPECT_EQ(goals(), 7);
  EXPECT_EQ(ui().CurrentScoreText(), "7");
  EXPECT_FALSE(ui().advanceRewardedBtn->activeSelf());
  EXPECT_FALSE(ui().shouldReward);

  // A count other than 7 makes a wrong second grant visible. This time the dismissal comes without
  // the reward callback, so a flag left over from the first video would change the 3.
  GoalDetermine::Instance->goals = 3;
  ui().OnAdvanceButtonClicked();
  MatchServices::Get().OnRewardedVideoDismissedCallback();
  EXPECT_EQ(goals(), 3) << "a video closed without its reward grants nothing";
  EXPECT_TRUE(log.Contains("w2e failed"));
}

TEST_F(UIControllerTest, EachSocialPageGivesThreeLivesOnce) {
  Enter();
  // Lives are compared with the count at entry, so the test does not depend on how many a run
  // starts with. Three pages at three lives each give start + 9, and the second round of calls
  // adds neither lives nor events.
  const int start = lives();
  ui().openInstagram();
  ui().openTikTok();
  ui().openFacebook();
  EXPECT_EQ(lives(), start + 9);
  ui().openInstagram();
  ui().openTikTok();
  ui().openFacebook();
  EXPECT_EQ(lives(), start + 9);
  EXPECT_EQ(SentCount("Add to Cart", "SocialMedia"), 3);
  for (auto* button : {&ui().ThreeLivesIG, &ui().ThreeLivesTT, &ui().ThreeLivesFB}) EXPECT_FALSE((*button)->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("facebookOpened"), 1);

  Enter();  // the game started again: the buttons stay hidden
  for (auto* button : {&ui().ThreeLivesIG, &ui().ThreeLivesTT, &ui().ThreeLivesFB}) EXPECT_FALSE((*button)->activeSelf());
  // Calling the handler directly goes past the hidden button, so the handler itself has to refuse
  // the lives after a restart.
  ui().openFacebook();
  EXPECT_EQ(lives(), start + 9);
}

// The Facebook button hides the object in its field, whatever the scene calls it.
TEST_F(UIControllerTest, TheFacebookButtonHidesItsOwnObject) {
  Enter();
  const int start = lives();
  // The name is changed before the click, so a search for the object by its usual name would find
  // nothing to hide.
  ui().ThreeLivesFB->setName("Renamed");
  ui().openFacebook();
  EXPECT_FALSE(ui().ThreeLivesFB->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("facebookOpened"), 1);
  ui().openFacebook();
  EXPECT_EQ(lives(), start + 3) << "the lives are given once";
}

TEST_F(UIControllerTest, TheGoalScreenStandsFromHalfASecondToOneAndAHalf) {
  Enter();
  Goal();
  // The waits add up from the goal: 0.45 s is just before the screen opens, 0.55 s is just after,
  // and 1.55 s is just after it closes again.
  Seconds(0.45f);
  EXPECT_FALSE(ui().canvasGoalScreen->activeSelf());
  Seconds(0.1f);
  EXPECT_TRUE(ui().canvasGoalScreen->activeSelf());
  EXPECT_TRUE(ui().shareText->gameObject()->activeSelf());
  Seconds(1);
  EXPECT_FALSE(ui().canvasGoalScreen->activeSelf());
}

TEST_F(UIControllerTest, WithoutSharingNoGoalScreenOpens) {
  MatchServices::Get().shareThisShotEnabled = false;
  Enter();
  Goal();
  // One second after the goal lies in the middle of the time the screen would be open with sharing
  // enabled, so a closed screen here is not a matter of bad timing.
  Seconds(1);
  EXPECT_FALSE(ui().canvasGoalScreen->activeSelf());
  EXPECT_FALSE(ui().shareText->gameObject()->activeSelf());
  // With sharing off, the share button opens the store link instead. The list is asserted
  // non-empty first because back() on an empty container is undefined.
  ui().OnShareButtonClicked();
  ASSERT_FALSE(engine::Application::Facts().openedUrls.empty());
  EXPECT_EQ(engine::Application::Facts().openedUrls.back(), MatchServices::Get().storeLink);
}

// Every goal's replay is encoded and shared, not only the first one's.
TEST_F(UIControllerTest, EveryGoalsReplayIsEncodedAndShared) {
  Enter();
  for (int goal = 1; goal <= 2; ++goal) {
    // Each pass marks a shot as under way, records for half a second, scores, and presses share
    // 0.6 s after the goal, when the goal screen is open.
    Shoot::share->setIsShooting(true);
    ui().StartReplayRecording();
    Seconds(0.5f);
    Goal();
    Seconds(0.6f);
    ui().OnShareButtonClicked();
    // Encoding finishes on worker threads after an unknown number of frames, so the test waits for
    // the event rather than for a fixed time. The counts run over the whole test, which is why
    // they are compared with the pass number: 1, then 2.
    ASSERT_TRUE(FramesUntil([&] { return SentCount("Search", "share_button_pressed") == goal; })) << goal;
    EXPECT_EQ(SentCount("Search", "replay_started"), goal);
    // Together with the 0.6 s before sharing this puts 2.2 s or more behind the goal, past the 1.5
    // s at which its screen normally closes, before the next shot begins.
    Seconds(1.6f);
  }
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(engine::Application::temporaryCachePath()) / "Replay.gif"));
}

TEST_F(UIControllerTest, AReplayIsNotRestartedWhileShowing) {
  Enter();
  Goal();
  // 0.6 s is just after the goal screen opens, so both calls fall while it is showing. The second
  // finds a replay already running and must not log another start.
  Seconds(0.6f);
  ui().StartReplay();
  ui().StartReplay();
  EXPECT_EQ(SentCount("Search", "replay_started"), 1);
  EXPECT_TRUE(ui().canvasGoalScreen->activeSelf());
  // By now at least 2.1 s have passed since the goal. Without a replay the screen would have
  // closed at 1.5 s, so only CloseReplay() ends it here.
  Seconds(1.5f);
  EXPECT_TRUE(ui().canvasGoalScreen->activeSelf()) << "a replay keeps the goal screen open";
  ui().CloseReplay();
  EXPECT_FALSE(ui().canvasGoalScreen->activeSelf());
}

TEST_F(UIControllerTest, GameOverSetUpWithTheGameplayCanvasOffTouchesOnlyTheControls) {
  Enter();
  ui().GameOver();
  Frames(2);
  ASSERT_TRUE(ui().IsGameOverShown());
  // Turned on again by hand so that the second GameOver() has something visible to switch off. The
  // game over display must survive that call, and the popup count must stay at 1.
  ui().canvasControl->SetActive(true);
  ui().GameOver();
  Frames(2);
  EXPECT_FALSE(ui().canvasControl->activeSelf());
  EXPECT_TRUE(ui().IsGameOverShown());
  EXPECT_EQ(MatchServices::Get().ratePopups, 1) << "the rate prompt or ad comes once";
}

TEST_F(UIControllerTest, GameOverCanvasShowsTheRun) {
  Enter();
  // A day's best of 18 is well above the three goals of this run, so the run cannot change it and
  // the two numbers cannot be confused on the canvas.
  TodayHighScoreController::Instance->setTodaysHighScore(18);
  Goals(3);
  Miss();
  ui().GameOver();
  Frames(2);
  EXPECT_EQ(ui().GameOverScoreText(), "3");
  EXPECT_EQ(ui().GameOverHighScoreText(), "3");
  EXPECT_EQ(ui().AdditionalCountryScoreTextGameOver(), "+3");
  EXPECT_EQ(ui().TodayHighScoreTextGameOver(), "18");
  // Changed while the game over canvas is up: its text must follow without another GameOver()
  // call.
  TodayHighScoreController::Instance->setTodaysHighScore(20);
  EXPECT_EQ(ui().TodayHighScoreTextGameOver(), "20");
  EXPECT_EQ(ui().flagPostGameButton->sprite(), ui().flagImage->sprite());
}

TEST_F(UIControllerTest, LeaderboardNeedsTheNetwork) {
  Enter();
  ui().ShowLeaderboard();
  EXPECT_NE(engine::GameObject::Find("Leaderboard"), nullptr);
  // The first call needs the network and runs before it is switched off. The second then has to
  // bring up the "No Internet" object.
  engine::Application::Facts().internetReachability = engine::NetworkReachability::NotReachable;
  ui().ShowLeaderboard();
  EXPECT_NE(engine::GameObject::Find("No Internet"), nullptr);
}

// The steps nothing starts yet, started by hand: each shows its object at
// its time and no earlier.
TEST_F(UIControllerTest, TheLoadingBallAndThePostGameOptionsShowForTheirTimes) {
  Enter();
  // Holds a coroutine by member pointer and a function that fetches its object from the UI. The
  // times in shownAfter count from the start of the coroutine and must rise, since the loop waits
  // only for the difference between neighbours.
  struct Case {
    const char* step;
    engine::Coroutine (UIController::*start)();
    engine::GameObject* (*object)(UIController&);
    std::vector<std::pair<float, bool>> shownAfter;  // seconds since the start, shown
  };
  // The times bracket each change: the ball goes away between 0.9 s and 1.1 s, and the options
  // appear between 4.4 s and 4.6 s.
  const Case cases[] = {
      {"LoadBall", &UIController::LoadBall, [](UIController& u) { return u.loadBall.get(); },
       {{0, true}, {0.9f, true}, {1.1f, false}}},
      {"WaitForPostGameAnimations", &UIController::WaitForPostGameAnimations,
       [](UIController& u) { return u.postGameOptions.get(); }, {{0, false}, {4.4f, false}, {4.6f, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    engine::GameObject* shown = c.object(ui());
    ASSERT_NE(shown, nullptr);
    // Hidden first, so that an object seen at time 0 was shown by the coroutine and not left
    // visible by the scene.
    shown->SetActive(false);
    ui().StartCoroutine((ui().*c.start)());
    float at = 0;
    for (auto [seconds, visible] : c.shownAfter) {
      // Seconds() takes a duration, not a point in time: going from 0.9 to 1.1 waits 0.2 s.
      Seconds(seconds - at);
      at = seconds;
      EXPECT_EQ(shown->activeSelf(), visible) << "after " << seconds << " s";
    }
  }
}

// The bottom strip grows and rises only on a phone with a screen notch.
TEST_F(UIControllerTest, TheBottomBarMakesRoomForANotch) {
  struct Case {
    bool notch;
    float height, rise;
  };
  // The notch raises the height from 64 to 140 and the vertical position from 110 to 135. The hook
  // is replaced before Enter(), so the bar is laid out with the answer for this case.
  for (Case c : {Case{false, 64, 0}, Case{true, 140, 25}}) {
    SCOPED_TRACE(c.notch ? "notch" : "no notch");
    BottomBar::hasScreenNotch = [notch = c.notch] { return notch; };
    Enter();
    auto* bar = engine::FindObjectOfType<BottomBar>();
    ASSERT_NE(bar, nullptr);
    auto* rect = static_cast<engine::RectTransform*>(bar->transform());
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, c.height);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 110 + c.rise);
    EXPECT_NE(engine::FindObjectOfType<GameUI>(), nullptr);
  }
  // The hook is static and outlives the test, so it is put back to "no notch" for the tests that
  // follow.
  BottomBar::hasScreenNotch = [] { return false; };
}

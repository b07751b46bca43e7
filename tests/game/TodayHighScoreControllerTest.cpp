/*
 * Checks the day's high score: when it is drawn, who hears of it, and the reminder sent when the
 * player leaves. State lives in PlayerPrefs, so tests fill the stored values and set the clock,
 * create a controller with Make, then send pause or resume. Creation and resume both test whether
 * 24 hours have passed since the stored draw. A draw stores its time and clears the reminder flag,
 * which allows one new reminder.
 */
#include "game/dayscore/TodayHighScoreController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "engine/PlayerPrefs.h"
#include "game/leaderboard/ScoreEventArgs.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using Controller = TodayHighScoreController;

class TodayHighScoreControllerTest : public app_test::LocalClockTest {
 protected:
  TodayHighScoreControllerTest() { SetClock(DateTime(2026, 3, 10, 12, 0, 0)); }
  // The event is static, so listeners that refer to a finished test's locals would otherwise be
  // called by the next one.
  ~TodayHighScoreControllerTest() override { Controller::TodayHighscoreUpdatedE.Clear(); }
  // Creates the app object first and then the controller, which may draw a score at once. Prefs
  // and clock that should affect that first draw must be set before this call.
  Controller* Make(bool withNotifications = true) {
    app = app_test::AppObject::Make(withNotifications);
    auto* today = engine::GameObject::Create("TodayHighScoreController")->AddComponent<Controller>();
    Frames(1);  // started, so it hears pause and resume
    return today;
  }
  static std::string LastDraw() { return PlayerPrefs::GetString(Controller::LAST_RESET_TODAY_HIGH_SCORE_PREFS); }
};

TEST_F(TodayHighScoreControllerTest, TheDrawDependsOnTheBestScore) {
  struct Case {
    int best, low, high;
  };
  for (const Case& c : {Case{0, 17, 19}, Case{14, 17, 19}, Case{15, 19, 24}, Case{40, 19, 24}}) {
    std::set<int> seen;
    // If the values are equally likely, 200 draws practically can't miss one: for six values the
    // chance is far below one in a trillion.
    for (int i = 0; i < 200; ++i) {
      // Also removes the time of the last draw, so each new controller has to draw again.
      PlayerPrefs::DeleteAll();
      PlayerPrefs::SetInt("HS", c.best);
      Controller* today = Make();
      seen.insert(today->TodaysHighScore());
      // A controller still alive would make the next one remove itself as a second instance, so
      // both objects go and a frame passes.
      engine::Object::Destroy(today->gameObject());
      engine::Object::Destroy(app.manager->gameObject());
      Frames(1);
    }
    EXPECT_EQ(*seen.begin(), c.low) << c.best;
    EXPECT_EQ(*seen.rbegin(), c.high) << c.best;
    // Together with the lowest and highest value this proves that each whole number between them
    // came up: 24 - 19 + 1 = 6.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low + 1)) << c.best;
  }
}

// One draw per 24 hours of local time, tested at creation and on resume.
TEST_F(TodayHighScoreControllerTest, TheDrawOverTwentyFourHourBoundaries) {
  const DateTime drawn(2026, 3, 10, 12, 0, 0);
  struct Case {
    const char* name;
    std::string stored;  // the last draw's ticks
    DateTime now;
    bool draws;
  };
  // The rule counts elapsed time and not calendar days, so passing midnight is not enough. A clock
  // set back gives a negative span and no draw, and a time that can't be read counts as no earlier
  // draw.
  const Case cases[] = {
      {"first start", "", drawn, true},
      {"an hour later", std::to_string(drawn.ticks), drawn.AddHours(1), false},
      {"past midnight, under a day", std::to_string(drawn.ticks), drawn.AddHours(23), false},
      {"a second short of a day", std::to_string(drawn.ticks), drawn.AddDays(1).AddSeconds(-1), false},
      {"a full day", std::to_string(drawn.ticks), drawn.AddDays(1), true},
      {"a week", std::to_string(drawn.ticks), drawn.AddDays(7), true},
      {"clock set back", std::to_string(drawn.ticks), drawn.AddDays(-3), false},
      {"unreadable stored time", "yesterday", drawn, true},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    // 5 lies outside both draw ranges, so any other value afterwards proves that a draw took
    // place.
    PlayerPrefs::SetInt(Controller::TODAY_HIGH_SCORE_PREFS, 5);
    PlayerPrefs::SetInt(Controller::NOTIFICATION_TODAY_HIGH_SCORE_PREFS, 1);
    // An empty string here means that no time is stored at all, as on a first start.
    if (!c.stored.empty()) PlayerPrefs::SetString(Controller::LAST_RESET_TODAY_HIGH_SCORE_PREFS, c.stored);
    SetClock(c.now);
    Controller* today = Make();
    EXPECT_EQ(today->TodaysHighScore() != 5, c.draws) << c.name;
    // Without a draw the stored time must stay untouched, or the 24 hours would begin again at
    // each start.
    EXPECT_EQ(LastDraw(), c.draws ? std::to_string(c.now.ticks) : c.stored) << c.name;
    EXPECT_EQ(PlayerPrefs::GetInt(Controller::NOTIFICATION_TODAY_HIGH_SCORE_PREFS), c.draws ? 0 : 1) << c.name;
    engine::Object::Destroy(today->gameObject());
    engine::Object::Destroy(app.manager->gameObject());
    Frames(1);
  }
}

TEST_F(TodayHighScoreControllerTest, ReturningToTheForegroundDrawsOnceADayHasPassed) {
  Controller* today = Make();
  std::vector<int> heard;
  Controller::TodayHighscoreUpdatedE.Add([&](int v) { heard.push_back(v); });
  const int first = today->TodaysHighScore();
  SetClock(DateTime(2026, 3, 10, 20, 0, 0));
  // false means coming back to the foreground; only eight hours have passed, so nothing may
  // change.
  eng->SendApplicationPause(false);
  EXPECT_EQ(today->TodaysHighScore(), first);
  EXPECT_TRUE(heard.empty());
  // Exactly 24 hours after the first draw, the earliest moment at which a new one is due.
  SetClock(DateTime(2026, 3, 11, 12, 0, 0));
  eng->SendApplicationPause(false);
  EXPECT_EQ(LastDraw(), std::to_string(DateTime(2026, 3, 11, 12, 0, 0).ticks));
  ASSERT_EQ(heard.size(), 1u) << "listeners hear the new draw";
  EXPECT_EQ(heard[0], today->TodaysHighScore());
}

TEST_F(TodayHighScoreControllerTest, GoingToTheBackgroundSchedulesOneReminder) {
  struct Case {
    const char* name;
    int best, todays, flag;
    bool schedules;
  };
  const Case cases[] = {
      {"not matched yet", 12, 18, 0, true},
      {"the day's best is the player's best", 18, 18, 0, false},
      {"already reminded since the draw", 12, 18, 1, false},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    Controller* today = Make();
    // These values are set after Make, because creating the controller with empty prefs draws a
    // score and clears the flag.
    PlayerPrefs::SetInt("HS", c.best);
    today->setTodaysHighScore(c.todays);
    PlayerPrefs::SetInt(Controller::NOTIFICATION_TODAY_HIGH_SCORE_PREFS, c.flag);
    eng->SendApplicationPause(true);
    ASSERT_EQ(app.notifications->scheduled.size(), c.schedules ? 1u : 0u) << c.name;
    if (c.schedules) {
      const auto& n = app.notifications->scheduled[0];
      EXPECT_EQ(n.seconds, 600);
      EXPECT_EQ(n.title, "Kelvara Games");
      EXPECT_EQ(n.message, "Kick the ball to beat today's high score 18");
      EXPECT_EQ(n.type, "TODAY_HS_NOTIFICATION_ID");
      EXPECT_EQ(n.channel, "TODAY_HS_NOTIFICATION_ID");
      EXPECT_EQ(PlayerPrefs::GetInt(Controller::NOTIFICATION_TODAY_HIGH_SCORE_PREFS), 1);
      // The flag is 1 by now, so leaving again must not add a second reminder.
      eng->SendApplicationPause(true);
      EXPECT_EQ(app.notifications->scheduled.size(), 1u) << "one reminder per draw";
    }
    engine::Object::Destroy(today->gameObject());
    engine::Object::Destroy(app.manager->gameObject());
    Frames(1);
  }
}

TEST_F(TodayHighScoreControllerTest, WithoutANotificationServiceNothingIsScheduledAndTheFlagStays) {
  Controller* today = Make(false);
  PlayerPrefs::SetInt("HS", 3);
  today->SetupNotification();
  // The flag stays 0 because nothing was scheduled, so a reminder remains possible later.
  EXPECT_EQ(PlayerPrefs::GetInt(Controller::NOTIFICATION_TODAY_HIGH_SCORE_PREFS), 0);
  today->UserDefeatedTodayHighScore(25);
  EXPECT_EQ(today->TodaysHighScore(), 25) << "the day's best is still stored";
}

TEST_F(TodayHighScoreControllerTest, BeatingTheDaysBestCancelsTheReminderAndKeepsTheFlag) {
  Controller* today = Make();
  today->SetupNotification();
  std::vector<int> heard;
  Controller::TodayHighscoreUpdatedE.Add([&](int v) { heard.push_back(v); });
  today->UserDefeatedTodayHighScore(today->TodaysHighScore());  // equal counts as beating it
  EXPECT_EQ(app.notifications->cancelled, std::vector<std::string>{"TODAY_HS_NOTIFICATION_ID"});
  // Keeping the flag at 1 blocks another reminder until the next draw clears it.
  EXPECT_EQ(PlayerPrefs::GetInt(Controller::NOTIFICATION_TODAY_HIGH_SCORE_PREFS), 1);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(TodayHighScoreControllerTest, ASecondControllerRemovesItself) {
  Controller* first = Make();
  auto* second = engine::GameObject::Create("Second")->AddComponent<Controller>();
  // Taken before the frame in which the second object goes, so that it can report the loss.
  engine::Ref<engine::GameObject> secondObject(second->gameObject());
  Frames(1);
  EXPECT_EQ(Controller::Instance.get(), first);
  EXPECT_FALSE(secondObject);
}

TEST_F(TodayHighScoreControllerTest, AScoreBoardsBestTakesThePlaceOfTheDraw) {
  Controller* today = Make();
  TopScoreArgs args;
  // 31 is above anything a draw can give, so finding it later proves that it came from the board.
  args.TopScores.emplace_back("player-1", 31, 0);
  today->UpdateScoreDisplay(nullptr, args);
  EXPECT_EQ(today->TodaysHighScore(), 31);
  // Without scores the draw runs, which keeps the day's best within a day.
  today->UpdateScoreDisplay(nullptr, TopScoreArgs{});
  EXPECT_EQ(today->TodaysHighScore(), 31);
  // Two days after the draw an empty board leads to a new one, and with no best score stored it
  // falls between 17 and 19.
  SetClock(DateTime(2026, 3, 12, 12, 0, 0));
  today->UpdateScoreDisplay(nullptr, TopScoreArgs{});
  EXPECT_GE(today->TodaysHighScore(), 17);
  EXPECT_LE(today->TodaysHighScore(), 19);
}

}  // namespace

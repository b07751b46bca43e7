/*
 * Drives the lives controller on a settable local clock and checks that stored prefs, countdown
 * text and scheduled notification move together. A test sets prefs and clock first, then calls
 * Scene(), whose first frame reads them and grants a life, starts a countdown or resumes one.
 * After that, time moves by running seconds or by jumping the clock and calling UpdateTimer(). The
 * shared state is in the prefs, where timeForLife holds a time of day without a date. The closing
 * tests check the text and parse helpers without a scene.
 */
#include "game/lives/LivesController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;

// The lives controller of a scene with its countdown text.
class LivesControllerTest : public app_test::LocalClockTest {
 protected:
  // Tests that leave the clock alone start at 10:00:00, so a fresh countdown is due at 10:30:00.
  LivesControllerTest() { SetClock(DateTime(2026, 3, 10, 10, 0, 0)); }

  DateTime Today(int h, int m, int s) const { return DateTime(2026, 3, 10, h, m, s); }

  // Prefs and clock must be set before this call, because the first frame acts on them. The text
  // is attached before that frame too: without it no countdown starts. Each call replaces app, so
  // its notification list starts empty.
  LivesController* Scene(bool withTimerText = true, bool withNotifications = true) {
    app = app_test::AppObject::Make(withNotifications);
    auto* go = engine::GameObject::Create("LivesController");
    auto* lives = go->AddComponent<LivesController>();
    if (withTimerText)
      lives->timerText = engine::RectTransform::Create("Lives Timer")->gameObject()->AddComponent<engine::RichText>();
    Frames(1);  // the first frame
    return lives;
  }
  // Needs a scene made with the timer text; the pointer is not checked.
  static std::string Text(LivesController* lives) { return lives->timerText->text(); }
  static std::string Due() { return PlayerPrefs::GetString("timeForLife"); }
};

TEST_F(LivesControllerTest, TheFirstFrame) {
  struct Case {
    int storedLives;  // -1: none stored
    int firstLaunch, countdownStarted;
    bool timerText;
    int lives, firstLaunchAfter;
    bool counting;
  };
  // With firstLaunch 0 and two lives stored the result is 1, not 3: the gift sets the count and
  // does not add to it. Rows with firstLaunch 1 skip the gift, which is how a count of 0 can
  // survive the first frame.
  const Case cases[] = {
      {-1, 0, 0, true, 1, 1, false},  // a first start grants one life
      {2, 0, 0, true, 1, 1, false},   // ... and sets the count to it
      {3, 0, 0, true, 3, 0, false},   // three or more: nothing, and the flag stays
      {4, 1, 0, true, 4, 1, false},
      {0, 1, 0, true, 0, 1, true},    // no life left: the refill starts
      {0, 1, 1, true, 0, 1, true},    // ... or goes on
      {0, 1, 0, false, 0, 1, false},  // no countdown without its text
  };
  for (const Case& c : cases) {
    // Clears what the row before left, so that a row with -1 really has no stored count.
    PlayerPrefs::DeleteAll();
    if (c.storedLives >= 0) PlayerPrefs::SetInt("numLives", c.storedLives);
    PlayerPrefs::SetInt("firstLaunch", c.firstLaunch);
    PlayerPrefs::SetInt("countdownStarted", c.countdownStarted);
    // Due ten minutes after the clock's 10:00:00, so a resumed countdown reads 10:00 and cannot be
    // mistaken for a fresh one at 30:00.
    if (c.countdownStarted) PlayerPrefs::SetString("timeForLife", "10:10:00");
    LivesController* lives = Scene(c.timerText);
    EXPECT_EQ(lives->NumLives(), c.lives) << c.storedLives;
    EXPECT_EQ(PlayerPrefs::GetInt("firstLaunch"), c.firstLaunchAfter) << c.storedLives;
    EXPECT_EQ(PlayerPrefs::GetInt("countdownStarted"), c.counting ? 1 : 0) << c.storedLives;
    EXPECT_EQ(lives->IsInvoking("UpdateTimer"), c.counting) << c.storedLives;
    EXPECT_TRUE(log.Contains("set numLives to = " + std::to_string(c.lives)));
    // Only a countdown that starts now schedules its notification.
    const bool starts = c.counting && c.countdownStarted == 0;
    ASSERT_EQ(app.notifications->scheduled.size(), starts ? 1u : 0u) << c.storedLives;
    if (c.counting) {
      EXPECT_EQ(Text(lives), c.countdownStarted ? "10:00" : "30:00");
    }
    // The row's controller and app object go before the next row makes its own pair.
    engine::Object::Destroy(lives->gameObject());
    engine::Object::Destroy(app.manager->gameObject());
    Frames(1);
  }
}

TEST_F(LivesControllerTest, AStartedCountdownSchedulesItsNotification) {
  // Without this flag the first-start gift would raise the count to 1 and no countdown would
  // start.
  PlayerPrefs::SetInt("firstLaunch", 1);
  PlayerPrefs::SetInt("numLives", 0);
  Scene();
  EXPECT_EQ(Due(), "10:30:00");
  EXPECT_TRUE(log.Contains("Starting Countdown from inside ResumeCountdown"));
  EXPECT_TRUE(log.Contains("TimeLeft: 30"));
  ASSERT_EQ(app.notifications->scheduled.size(), 1u);
  const auto& n = app.notifications->scheduled[0];
  // The notification is due with the life: 30 minutes * 60 = 1800 seconds.
  EXPECT_EQ(n.seconds, 1800);
  EXPECT_EQ(n.title, "Kelvara Games");
  EXPECT_EQ(n.message, "You have +1 Lives! Lead your team to victory!");
  EXPECT_EQ(n.type, "LIVES_NOTIFICATION_ID");
  EXPECT_EQ(n.channel, "LIVES_NOTIFICATION_ID");
  EXPECT_FALSE(n.showInForeground);
}

TEST_F(LivesControllerTest, WithoutANotificationServiceTheCountdownStillRuns) {
  // No life count is stored here; the missing value counts as no lives, so the refill starts.
  PlayerPrefs::SetInt("firstLaunch", 1);
  LivesController* lives = Scene(true, false);
  EXPECT_EQ(PlayerPrefs::GetInt("countdownStarted"), 1);
  EXPECT_EQ(Text(lives), "30:00");
}

TEST_F(LivesControllerTest, TheCountdownTicksEverySecondAndGivesALife) {
  PlayerPrefs::SetInt("firstLaunch", 1);
  LivesController* lives = Scene();
  Seconds(3);
  EXPECT_EQ(Text(lives), "29:57");
  // The field holds the seconds left: 1800 - 3 = 1797. Half a second of slack covers where the
  // frames fall.
  EXPECT_NEAR(lives->time, 1797, 0.5);
  // Jumps to one second before the due time 10:30:00, so the two seconds that follow cross it.
  SetClock(Today(10, 29, 59));
  Seconds(2);
  EXPECT_EQ(lives->NumLives(), 1);
  EXPECT_EQ(Text(lives), "Full");
  EXPECT_EQ(PlayerPrefs::GetInt("countdownStarted"), 0);
  EXPECT_FALSE(lives->IsInvoking("UpdateTimer"));
}

// Only the time of day is stored, so the device clock moving decides.
TEST_F(LivesControllerTest, TheRefillAcrossMovesOfTheClock) {
  struct Step {
    DateTime now;
    std::string text, due;
    int lives;
  };
  struct Case {
    const char* name;
    DateTime start;
    std::vector<Step> steps;
  };
  const DateTime nextDay(2026, 3, 11, 0, 0, 0);
  // A due time is read on the clock's current date. If it has passed, the life is given; if it is
  // more than 30 minutes ahead, the countdown is armed again from now. Going back to 08:00:00
  // leaves 10:30:00 two and a half hours away, so the due time becomes 08:30:00, while the text
  // expected is still the 29:59 of the step before. At 09:59:58 the wait is 1802 seconds, two over
  // the limit, which is enough to re-arm.
  const Case cases[] = {
      {"forward",
       Today(10, 0, 0),
       {{Today(10, 0, 1), "29:59", "10:30:00", 0},
        {Today(10, 29, 59), "00:01", "10:30:00", 0},
        {Today(10, 30, 0), "Full", "10:30:00", 1}}},
      {"over midnight: due 00:15 reads as earlier today, so the first tick gives the life",
       Today(23, 45, 0),
       {{Today(23, 45, 1), "Full", "00:15:00", 1}}},
      {"a day later, before the due time",
       Today(10, 0, 0),
       {{nextDay.AddHours(10).AddMinutes(10), "20:00", "10:30:00", 0}}},
      {"a day later, more than 30 minutes early: re-armed",
       Today(10, 0, 0),
       {{nextDay.AddHours(9), "30:00", "09:30:00", 0},
        {nextDay.AddHours(9).AddSeconds(2), "29:58", "09:30:00", 0}}},
      {"back two hours",
       Today(10, 0, 0),
       {{Today(10, 0, 1), "29:59", "10:30:00", 0}, {Today(8, 0, 0), "29:59", "08:30:00", 0}}},
      {"back just over 30 minutes' worth",
       Today(10, 0, 0),
       {{Today(9, 59, 58), "30:00", "10:29:58", 0}}},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("firstLaunch", 1);
    // Must come before Scene(), whose first frame derives the due time from it: 23:45:00 gives
    // 00:15:00.
    SetClock(c.start);
    LivesController* lives = Scene();
    for (const Step& step : c.steps) {
      SetClock(step.now);
      // Calling the tick directly checks it at exactly step.now, without waiting for the timer.
      if (PlayerPrefs::GetInt("countdownStarted") == 1) lives->UpdateTimer();  // as the timed tick would
      EXPECT_EQ(Text(lives), step.text) << c.name << " at " << step.now.ToString();
      EXPECT_EQ(Due(), step.due) << c.name << " at " << step.now.ToString();
      EXPECT_EQ(lives->NumLives(), step.lives) << c.name << " at " << step.now.ToString();
    }
    engine::Object::Destroy(lives->gameObject());
    engine::Object::Destroy(app.manager->gameObject());
    Frames(1);
  }
}

// A damaged due time starts 30 fresh minutes; it never gives a life at once.
TEST_F(LivesControllerTest, ADamagedDueTimeStartsThirtyMinutes) {
  PlayerPrefs::SetInt("firstLaunch", 1);
  LivesController* lives = Scene();
  // The texts fail in different ways: hour or minute out of range, seconds missing, a letter among
  // the digits, a trailing blank, a one-digit hour.
  for (const char* damaged : {"garbage", "25:00:00", "10:60:00", "10:30", "", "10:3a:00", "10:30:00 ", "1:30:00"}) {
    PlayerPrefs::SetString("timeForLife", damaged);
    // Set again for each text, so the fresh due time is 11:30:00 each time.
    SetClock(Today(11, 0, 0));
    lives->UpdateTimer();
    EXPECT_TRUE(log.Contains(std::string(damaged) + " is not in the correct format.")) << damaged;
    EXPECT_EQ(Due(), "11:30:00") << damaged;
    EXPECT_EQ(Text(lives), "30:00") << damaged;
    EXPECT_EQ(lives->NumLives(), 0) << damaged;
  }
}

TEST_F(LivesControllerTest, GivingLivesEndsTheCountdownAndKeepsItsNotification) {
  PlayerPrefs::SetInt("firstLaunch", 1);
  LivesController* lives = Scene();
  ASSERT_TRUE(lives->IsInvoking("UpdateTimer"));
  lives->GiveLives(3);
  EXPECT_EQ(lives->NumLives(), 3);
  EXPECT_EQ(Text(lives), "Full");
  EXPECT_EQ(PlayerPrefs::GetInt("countdownStarted"), 0);
  EXPECT_FALSE(lives->IsInvoking("UpdateTimer"));
  EXPECT_TRUE(log.Contains("LifeController: GiveLives = 3"));
  // The notification scheduled by the first frame stays in place, although the lives came early.
  EXPECT_TRUE(app.notifications->cancelled.empty());
  // A tick still running would replace "Full" within these two seconds.
  Seconds(2);
  EXPECT_EQ(Text(lives), "Full");
}

TEST_F(LivesControllerTest, CountdownTextIsWholeSecondsSplit) {
  struct Case {
    double left;
    const char* text;
  };
  // The seconds are rounded to a whole number before the split into minutes and seconds. So 59.6
  // becomes 60 and shows 01:00, never 00:60, and 119.5 becomes 120 and shows 02:00.
  for (const Case& c : {Case{1800, "30:00"}, Case{1799.4, "29:59"}, Case{600, "10:00"}, Case{59.6, "01:00"},
                        Case{59.4, "00:59"}, Case{0.4, "00:00"}, Case{119.5, "02:00"}})
    EXPECT_EQ(LivesController::CountdownText(c.left), c.text) << c.left;
}

TEST_F(LivesControllerTest, TimeOfDayTextsRoundTrip) {
  const DateTime day(2026, 3, 10, 17, 5, 9);
  EXPECT_EQ(LivesController::TimeOfDayText(day), "17:05:09");
  EXPECT_EQ(LivesController::TimeOfDayText(DateTime(2026, 3, 10)), "00:00:00");
  struct Case {
    const char* text;
    bool reads;
  };
  // A readable text has exactly two digits per part, colons between them, each part in range and
  // nothing after the seconds.
  for (const Case& c : {Case{"17:05:09", true}, Case{"00:00:00", true}, Case{"23:59:59", true}, Case{"24:00:00", false},
                        Case{"12:00:60", false}, Case{"7:05:09", false}, Case{"17-05-09", false},
                        Case{"17:05:09pm", false}}) {
    auto read = LivesController::ParseTimeOfDay(c.text, day);
    EXPECT_EQ(read.has_value(), c.reads) << c.text;
    if (read) {
      EXPECT_EQ(LivesController::TimeOfDayText(*read), c.text);
      // The parsed time is placed on the date of the day passed in.
      EXPECT_EQ(read->Date(), day.Date());
    }
  }
}

}  // namespace

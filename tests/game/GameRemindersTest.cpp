// The lives and day's-best reminders through the real notification manager
// and the desktop's notification store.
#include "AppFixture.h"
#include "engagement/NotificationsManager.h"
#include "engagement/notifications/AndroidNotificationCenterExtensions.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/dayscore/TodayHighScoreController.h"
#include "game/lives/LivesController.h"
#include "platform/notifications/NotificationCenter.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using platform::notifications::NotificationCenter;

// Runs the app object with a settable clock and a real notification manager. Delivered texts are
// collected in a list, and scheduled entries are looked up through the ids kept in the
// preferences.
class GameRemindersTest : public app_test::LocalClockTest {
 protected:
  GameRemindersTest() {
    NotificationCenter::Reload();
    // The flag is static and may still be set from an earlier test. It is lowered before
    // Initialize runs below, so that the set-up is done for the reloaded store.
    standardmodules::Notifications::Android::AndroidNotificationCenterExtensions::s_Initialized = false;
    SetClock(DateTime(2026, 3, 10, 10, 0, 0));
    app = app_test::AppObject::Make(false);
    auto* notifications = app.manager->gameObject()->AddComponent<standardmodules::Notifications::NotificationsManager>();
    app.manager->notificationsManager = notifications;
    notifications->Initialize();
    notifications->LocalNotificationDelivered.Add([this](auto n) { delivered.push_back(n->Body()); });
  }
  ~GameRemindersTest() override { NotificationCenter::Reload(); }

  // The preference named by the type holds the id of the scheduled notification, with -1 when none
  // was stored. The result is null if no scheduled entry has that id, which is how a cancelled
  // reminder shows.
  const platform::notifications::Entry* Of(const std::string& type) {
    for (auto& e : NotificationCenter::Instance().Scheduled())
      if (e.Id == PlayerPrefs::GetInt(type, -1)) return &e;
    return nullptr;
  }
  std::vector<std::string> delivered;
};

TEST_F(GameRemindersTest, TheLivesRefillIsDeliveredAfterHalfAnHourOnTheDefaultChannel) {
  // Marks the first start as done. Otherwise the life granted on a first start would replace the
  // zero set next, and the refill under test depends on that zero.
  PlayerPrefs::SetInt("firstLaunch", 1);
  PlayerPrefs::SetInt("numLives", 0);
  auto* lives = engine::GameObject::Create("LivesController")->AddComponent<LivesController>();
  lives->timerText = engine::RectTransform::Create("Lives Timer")->gameObject()->AddComponent<engine::RichText>();
  Frames(1);
  const auto* e = Of("LIVES_NOTIFICATION_ID");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Record.Title, "Kelvara Games");
  EXPECT_EQ(e->Record.FireTime.ToString(), "2026-03-10 10:30:00");
  EXPECT_EQ(e->Channel, "All Alerts") << "its own channel was never registered";
  // 1801 seconds from 10:00:00 is 10:30:01, one second past the fire time, so the next frame can
  // deliver it.
  clock->Advance(1801);
  Frames(1);
  EXPECT_EQ(delivered, std::vector<std::string>{"You have +1 Lives! Lead your team to victory!"});
}

TEST_F(GameRemindersTest, TheDaysBestReminderIsScheduledOnPauseAndCancelledWhenBeaten) {
  auto* today = engine::GameObject::Create("Today")->AddComponent<TodayHighScoreController>();
  Frames(1);
  PlayerPrefs::SetInt("HS", 3);
  today->setTodaysHighScore(18);
  // The clock still stands at the 10:00 set in the constructor, so the 10:10 expected below puts
  // the reminder ten minutes after the pause.
  eng->SendApplicationPause(true);
  const auto* e = Of("TODAY_HS_NOTIFICATION_ID");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Record.Text, "Kick the ball to beat today's high score 18");
  EXPECT_EQ(e->Record.FireTime.ToString(), "2026-03-10 10:10:00");
  // Passing the same 18 is enough to cancel; no higher score is needed.
  today->UserDefeatedTodayHighScore(18);
  EXPECT_EQ(Of("TODAY_HS_NOTIFICATION_ID"), nullptr) << "cancelled";
}

}  // namespace

/*
 * Drives the notifications manager on a simulated clock, two hours ahead of UTC, and checks what
 * ends up in the notification center. The fixture puts the manager and the game manager on one
 * object; a test then calls Initialize, schedules or cancels, and finds the result through the id
 * that PlayerPrefs holds for each type. The center and several static flags outlive any one
 * object, so the fixture resets them, and the restart test does so again by hand to imitate a new
 * process. Tips and reminder switches must be set before Initialize, because that call plans the
 * reminders.
 */
#include "engagement/NotificationsManager.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <fstream>
#include <map>

#include "core/ArgumentException.h"
#include "core/FrameworkHooks.h"
#include "core/VxGameManager.h"
#include "engagement/notifications/AndroidNotificationCenterExtensions.h"
#include "engagement/notifications/AndroidNotificationsPlatform.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "platform/notifications/NotificationCenter.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using platform::notifications::NotificationCenter;
using standardmodules::Notifications::NotificationsManager;
using standardmodules::Notifications::Android::AndroidNotificationCenterExtensions;
using standardmodules::Notifications::Android::AndroidNotificationsPlatform;

constexpr int64_t kTwoHours = 2 * TimeSpan::TicksPerHour;  // the local time zone: UTC+2

// Every text is different, so counting distinct texts later shows whether a tip was used twice.
std::vector<std::string> Tips(int n) {
  std::vector<std::string> tips;
  for (int i = 0; i < n; ++i) tips.push_back("tip " + std::to_string(i));
  return tips;
}

class NotificationsTest : public testkit::EngineTest {
 protected:
  NotificationsTest() {
    engine::Application::Facts().isDebugBuild = true;
    // This state belongs to the process and not to the fixture, so values left by an earlier test
    // would still be there without these resets.
    StandardModule::VxGameManager::ResetStaticState();
    StandardModule::Hooks() = {};
    NotificationCenter::Reload();
    AndroidNotificationCenterExtensions::s_Initialized = false;
    StartAt(DateTime(2024, 3, 10, 10, 0, 0));
  }
  ~NotificationsTest() override { NotificationCenter::Reload(); }

  // Device clock at this UTC time, in UTC+2.
  void StartAt(DateTime utc) {
    // The clock is set in UTC while fire times are compared in local time: a start at 10:00 UTC is
    // 12:00 in the expectations.
    clock->SetUtcTicks(utc.ticks);
    clock->SetLocalOffsetTicks(kTwoHours);
  }

  // Returns the component without initialising it, which leaves a test time to change the
  // switches, the static day shift or the center before the reminders are planned.
  NotificationsManager* Create(int tips = 7) {
    engine::GameObject* app = engine::GameObject::Create("__app");
    auto* notifications = app->AddComponent<NotificationsManager>();
    manager = app->AddComponent<StandardModule::VxGameManager>();
    manager->tips = Tips(tips);
    manager->notificationIconLarge = "notification_large";
    manager->notificationIconSmall = "notification_small";
    manager->androidNotificationIconColor = engine::Color(0.99f, 0.84f, 0.36f, 1);
    return notifications;
  }

  NotificationCenter& center() { return NotificationCenter::Instance(); }

  // The scheduled notification of a type (its id from the preferences).
  const platform::notifications::Entry* ScheduledOf(const std::string& type) {
    // The fallback of -1 stands for a type with no stored id. Null also comes back when an id is
    // stored but its notification has been cancelled or delivered, so null alone does not prove
    // that the type was never scheduled.
    int id = engine::PlayerPrefs::GetInt(type, -1);
    for (auto& e : center().Scheduled())
      if (e.Id == id) return &e;
    return nullptr;
  }

  // A type with nothing scheduled is left out of the map. Comparing whole maps therefore also
  // fails when a reminder appears that should not be there.
  std::map<std::string, std::string> ScheduledTimesOfDay() {
    std::map<std::string, std::string> out;
    for (const char* type : {"NIGHT_NOTIFICATION_ID", "EVENING_NOTIFICATION_ID", "LUNCH_NOTIFICATION_ID"})
      if (auto* e = ScheduledOf(type)) out[type] = e->Record.FireTime.ToString();
    return out;
  }

  // Null until Create runs; a second Create makes it point to the newer manager.
  StandardModule::VxGameManager* manager = nullptr;
};

TEST_F(NotificationsTest, InitialisingRegistersTheDefaultChannelAndPlansTheDailyReminders) {
  NotificationsManager* n = Create(7);
  n->Initialize();
  ASSERT_TRUE(center().GetNotificationChannel("All Alerts"));
  EXPECT_EQ(center().GetNotificationChannel("All Alerts")->Description, "Default Channel for all alerts");
  EXPECT_EQ(dynamic_cast<AndroidNotificationsPlatform&>(*n->Platform).DefaultChannelId, "All Alerts");
  // Seven tips: days 1 to 7, nothing for day 8 and no time-of-day reminder.
  for (int day = 1; day <= 9; ++day) {
    const std::string type = "MISSYOU_NOTIFICATION_ID_" + std::to_string(day);
    const auto* e = ScheduledOf(type);
    if (day > 7) {
      // The missing key is the stronger check: cancelling leaves the stored id behind, so no key
      // means that the type was never scheduled at all.
      EXPECT_FALSE(engine::PlayerPrefs::HasKey(type)) << type;
      continue;
    }
    ASSERT_NE(e, nullptr) << type;
    // The start at 10:00 UTC is 12:00 local, and each reminder keeps that time of day: day 1 fires
    // on the 11th at 12:00, day 7 on the 17th at 12:00.
    EXPECT_EQ(e->Record.FireTime, DateTime(2024, 3, 10 + day, 12, 0, 0)) << "local time, " << type;
    // The start-up registers the reminder channel only after this first plan.
    EXPECT_EQ(e->Channel, "All Alerts");
    EXPECT_EQ(e->Record.Title, "Doredazi");
    EXPECT_EQ(e->Record.LargeIcon, "notification_large");
    EXPECT_EQ(e->Record.SmallIcon, "notification_small");
    ASSERT_TRUE(e->Record.Color);
    EXPECT_FLOAT_EQ(e->Record.Color->g, 0.84f);
  }
  EXPECT_EQ(center().Scheduled().size(), 7u);
  // Seven entries with seven distinct texts leave no room for a repeated tip. The order in which
  // the tips are handed out is not checked.
  std::set<std::string> texts;
  for (auto& e : center().Scheduled()) texts.insert(e.Record.Text);
  EXPECT_EQ(texts.size(), 7u) << "each tip once";
  EXPECT_TRUE(log.Contains("Vx Notifications : initialized"));

  // A second call must only log. If it planned again, the count would move away from seven or the
  // tips would be scheduled twice.
  n->Initialize();
  EXPECT_TRUE(log.Contains("Vx Notifications : NotificationsManager already initialized."));
  EXPECT_EQ(center().Scheduled().size(), 7u);
}

// One start situation. The expected map lists only the time-of-day reminders; the nine daily ones
// are computed in the test from startUtc and advancingDays.
struct SeriesCase {
  const char* name;
  DateTime startUtc;
  int advancingDays;
  int tips;
  std::map<std::string, std::string> expected;  // type -> local fire time
};

class ReminderSeriesTest : public NotificationsTest, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(ReminderSeriesTest, TimesOfDayFollowTheGameClocksUtcDay) {
  const SeriesCase& c = GetParam();
  // Replaces the start time set by the fixture, and has to come before Create and Initialize so
  // that both see the case's clock.
  StartAt(c.startUtc);
  NotificationsManager* n = Create(c.tips);
  StandardModule::VxGameManager::advancingDays = c.advancingDays;  // the manager's creation set its own
  // All three kinds are switched on, so a reminder missing from the result is due to the clock or
  // the number of tips and not to a switch.
  manager->showNightNotifs = manager->showEveningNotifs = manager->showLunchNotifs = true;
  n->Initialize();
  EXPECT_EQ(ScheduledTimesOfDay(), c.expected) << c.name;
  // The daily ones: one a day for nine days from the game clock's now.
  const DateTime localNow = DateTime(c.startUtc.ticks + kTwoHours).AddDays(c.advancingDays);
  for (int day = 1; day <= 9; ++day) {
    const auto* e = ScheduledOf("MISSYOU_NOTIFICATION_ID_" + std::to_string(day));
    ASSERT_NE(e, nullptr) << c.name << " day " << day;
    EXPECT_EQ(e->Record.FireTime, localNow.AddDays(day)) << c.name << " day " << day;
  }
}

// Expected times are local: 14:30, 19:30 and 22:30 are 12:30, 17:30 and 20:30 UTC. A start at
// 13:00 UTC is past 12:30, so lunch moves to the 11th, while a start at exactly 17:30 still counts
// as today. From 18:00 UTC only the night type remains, at 16:00 UTC the next day, which is 18:00
// local. Twelve tips cover nine days plus three reminders; ten leave one, which goes to the night
// type. Test names use the index because GoogleTest does not accept spaces or colons in them.
INSTANTIATE_TEST_SUITE_P(
    Starts, ReminderSeriesTest,
    ::testing::Values(
        SeriesCase{"morning: all three today",
                   DateTime(2024, 3, 10, 10, 0, 0),
                   0,
                   12,
                   {{"NIGHT_NOTIFICATION_ID", "2024-03-10 19:30:00"},
                    {"EVENING_NOTIFICATION_ID", "2024-03-10 22:30:00"},
                    {"LUNCH_NOTIFICATION_ID", "2024-03-10 14:30:00"}}},
        SeriesCase{"just after midnight",
                   DateTime(2024, 3, 10, 0, 30, 0),
                   0,
                   12,
                   {{"NIGHT_NOTIFICATION_ID", "2024-03-10 19:30:00"},
                    {"EVENING_NOTIFICATION_ID", "2024-03-10 22:30:00"},
                    {"LUNCH_NOTIFICATION_ID", "2024-03-10 14:30:00"}}},
        SeriesCase{"after midday: lunch tomorrow",
                   DateTime(2024, 3, 10, 13, 0, 0),
                   0,
                   12,
                   {{"NIGHT_NOTIFICATION_ID", "2024-03-10 19:30:00"},
                    {"EVENING_NOTIFICATION_ID", "2024-03-10 22:30:00"},
                    {"LUNCH_NOTIFICATION_ID", "2024-03-11 14:30:00"}}},
        SeriesCase{"at the afternoon time: due at once",
                   DateTime(2024, 3, 10, 17, 30, 0),
                   0,
                   12,
                   {{"NIGHT_NOTIFICATION_ID", "2024-03-10 19:30:00"},
                    {"EVENING_NOTIFICATION_ID", "2024-03-10 22:30:00"},
                    {"LUNCH_NOTIFICATION_ID", "2024-03-11 14:30:00"}}},
        SeriesCase{"evening: the afternoon one at 16:00 tomorrow, then nothing",
                   DateTime(2024, 3, 10, 18, 0, 0),
                   0,
                   12,
                   {{"NIGHT_NOTIFICATION_ID", "2024-03-11 18:00:00"}}},
        SeriesCase{"before midnight: 16:00 across midnight",
                   DateTime(2024, 3, 10, 23, 59, 0),
                   0,
                   12,
                   {{"NIGHT_NOTIFICATION_ID", "2024-03-11 18:00:00"}}},
        SeriesCase{"shifted by two days",
                   DateTime(2024, 3, 10, 10, 0, 0),
                   2,
                   12,
                   {{"NIGHT_NOTIFICATION_ID", "2024-03-12 19:30:00"},
                    {"EVENING_NOTIFICATION_ID", "2024-03-12 22:30:00"},
                    {"LUNCH_NOTIFICATION_ID", "2024-03-12 14:30:00"}}},
        SeriesCase{"ten tips: one left after the days",
                   DateTime(2024, 3, 10, 10, 0, 0),
                   0,
                   10,
                   {{"NIGHT_NOTIFICATION_ID", "2024-03-10 19:30:00"}}}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(NotificationsTest, SchedulingDefaultsAndTheStoredIdPerType) {
  // With no tips Initialize plans no reminders, so the counts below include only what this test
  // schedules.
  NotificationsManager* n = Create(0);
  n->Initialize();
  n->ScheduleNotification(60, "", "body", "T", "", false);
  const auto* first = ScheduledOf("T");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Record.Title, "Doredazi") << "the product name for an empty title";
  EXPECT_EQ(first->Channel, "All Alerts") << "the default channel for an empty one";
  // Sixty seconds after 12:00 local time.
  EXPECT_EQ(first->Record.FireTime, DateTime(2024, 3, 10, 12, 1, 0));
  // The id is copied now because the next call changes the list that first points into.
  const int firstId = first->Id;
  n->ScheduleNotification(120, "Kelvara Games", "again", "T", "", false);
  EXPECT_EQ(center().Scheduled().size(), 2u) << "the first is not cancelled";
  EXPECT_NE(engine::PlayerPrefs::GetInt("T", -1), firstId) << "only the second id is kept";

  // Cancelling goes by the id stored last, so the second notification is removed and the first,
  // whose id was overwritten, stays scheduled.
  n->CancelNotification("T");
  ASSERT_EQ(center().Scheduled().size(), 1u);
  EXPECT_EQ(center().Scheduled()[0].Id, firstId);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("T")) << "the stored id stays";

  log.Clear();
  n->CancelNotification("NEVER_SCHEDULED");
  EXPECT_TRUE(log.Contains("Vx Notifications : No notification id found for notification type : NEVER_SCHEDULED"));
  EXPECT_EQ(center().Scheduled().size(), 1u);
}

// Covers each entry point that needs the platform, which does not exist until Initialize has run.
// The calls must return normally and leave the center untouched.
TEST_F(NotificationsTest, CallsBeforeInitialisingAreLoggedAndDoNothing) {
  NotificationsManager* n = Create(0);
  n->ScheduleNotification(60, "t", "m", "T", "", false);
  n->CancelNotification("T");
  n->RegisterChannel({standardmodules::Notifications::GameNotificationChannel("c", "c", "c")});
  EXPECT_TRUE(log.Contains("Vx Notifications : need to call initialize first."));
  EXPECT_TRUE(log.Contains("Vx Notifications : Platform is not supported"));
  EXPECT_TRUE(center().Scheduled().empty());
  EXPECT_FALSE(center().GetNotificationChannel("c"));
}

TEST_F(NotificationsTest, WithNotificationsOffNoReminderIsPlanned) {
  // Switched off before Initialize, since the reminders are planned there.
  center().SetNotificationsEnabled(false);
  NotificationsManager* n = Create(12);
  n->Initialize();
  // Gives work put off to a later frame the chance to run before the center is checked.
  Frames(2);
  EXPECT_TRUE(center().Scheduled().empty());
  EXPECT_FALSE(n->AreNotificationsEnabled());
}

TEST_F(NotificationsTest, ANotificationDueWhileRunningIsDeliveredAndDismissedAtOnce) {
  NotificationsManager* n = Create(0);
  n->Initialize();
  int delivered = 0;
  std::string title;
  n->LocalNotificationDelivered.Add([&](std::shared_ptr<standardmodules::Notifications::IGameNotification> g) {
    ++delivered;
    title = g->Title();
  });
  // Due after 2 seconds. The checks fall at 1 second and at 2.5 seconds, one on each side of that
  // moment.
  n->ScheduleNotification(2, "Kelvara Games", "You have +1 Lives!", "T", "", false);
  Seconds(1);
  EXPECT_EQ(delivered, 0);
  Seconds(1.5f);
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(title, "Kelvara Games");
  EXPECT_TRUE(center().Scheduled().empty());
  EXPECT_TRUE(center().Displayed().empty()) << "dismissed from the tray";
  EXPECT_TRUE(log.Contains("Vx Notifications :  got notification : Kelvara Games"));
}

TEST_F(NotificationsTest, AChannelNeverRegisteredIsDeliveredOnTheDefaultOne) {
  NotificationsManager* n = Create(0);
  n->Initialize();
  int delivered = 0;
  n->LocalNotificationDelivered.Add([&](auto) { ++delivered; });
  // The type is also passed as the channel, and neither name has been registered, so both
  // notifications need the fallback.
  for (const char* type : {"LIVES_NOTIFICATION_ID", "TODAY_HS_NOTIFICATION_ID"})
    n->ScheduleNotification(60, "Kelvara Games", "m", type, type, false);
  for (auto& e : center().Scheduled()) EXPECT_EQ(e.Channel, "All Alerts");
  EXPECT_TRUE(log.Contains("is not registered; the notification goes out on \"All Alerts\""));
  // One second past the delay of 60, so both are due.
  Seconds(61);
  EXPECT_EQ(delivered, 2) << "delivered, not dropped";

  // The notification itself keeps the channel its caller gave.
  auto& platform = dynamic_cast<AndroidNotificationsPlatform&>(*n->Platform);
  auto notification = platform.CreateNotificationOf();
  notification->SetGroup("LIVES_NOTIFICATION_ID");
  notification->SetDeliveryTime(DateTime::Now().AddSeconds(30));
  // This call goes to the platform directly and bypasses the manager. The default channel is used
  // for sending only, and the caller's object gets its id and scheduled mark while its group stays
  // as it was set.
  platform.ScheduleNotification(notification);
  EXPECT_EQ(notification->Group(), "LIVES_NOTIFICATION_ID");
  EXPECT_TRUE(notification->Scheduled());
  EXPECT_TRUE(notification->Id());
}

TEST_F(NotificationsTest, ThePlatformTakesOnlyItsOwnKindOfNotification) {
  // Built on its own, without a manager or Initialize, as these checks concern only the platform
  // and its notification type.
  AndroidNotificationsPlatform platform;
  EXPECT_THROW(platform.ScheduleNotification(nullptr), ArgumentNullException);
  auto android = platform.CreateNotificationOf();
  EXPECT_THROW(android->SetDeliveryTime(std::nullopt), ArgumentNullException);
  EXPECT_FALSE(android->BadgeNumber());
  android->SetBadgeNumber(4);
  EXPECT_EQ(android->BadgeNumber(), 4);
  EXPECT_EQ(android->internalNotification.Number, 4);
  // The setter accepts the value without an error, yet nothing can be read back.
  android->SetSubtitle("ignored");
  EXPECT_FALSE(android->Subtitle());
}

TEST_F(NotificationsTest, ScheduledNotificationsSurviveARestartAndTheRemindersAreReplaced) {
  Create(7)->Initialize();
  Frames(1);  // written at the end of the frame
  std::vector<int> ids;
  for (auto& e : center().Scheduled()) ids.push_back(e.Id);
  ASSERT_EQ(ids.size(), 7u);
  EXPECT_TRUE(std::filesystem::exists(dataDir / "notifications.json"));

  // A new process on the same data folder.
  eng.reset();
  engine::PlayerPrefs::Save();
  engine::PlayerPrefs::Reload();
  NotificationCenter::Reload();
  AndroidNotificationCenterExtensions::s_Initialized = false;
  eng = std::make_unique<engine::Engine>(engine::Engine::Config{clock});
  ASSERT_EQ(center().Scheduled().size(), 7u);
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(center().Scheduled()[i].Id, ids[i]);
  ASSERT_TRUE(center().GetNotificationChannel("All Alerts"));

  Create(7)->Initialize();
  // The stored ids let the second start find and cancel the old reminders. Without them the center
  // would hold 14 entries.
  EXPECT_EQ(center().Scheduled().size(), 7u) << "cancelled by type and planned again, not doubled";
  for (auto& e : center().Scheduled()) EXPECT_EQ(std::count(ids.begin(), ids.end(), e.Id), 0) << "new ids";
}

}  // namespace

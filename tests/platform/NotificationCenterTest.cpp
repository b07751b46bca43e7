/*
 * Tests the notification schedule, the tray of displayed notifications and the channels, and how
 * they are kept in notifications.json. A test either writes that file itself or changes the center
 * and runs a frame so that the change is saved; Reload then makes the next access read the file,
 * as a new start of the game would. Time comes from the fixture's clock, so moving it forward
 * makes entries fall due. Damaged content must cost as little of the rest as possible.
 */
#include "platform/notifications/NotificationCenter.h"

#include <filesystem>
#include <fstream>

#include "testkit/EngineFixture.h"

namespace {

using engine::DateTime;
using platform::notifications::Channel;
using platform::notifications::Notification;
using platform::notifications::NotificationCenter;

class NotificationCenterTest : public testkit::EngineTest {
 protected:
  // The center is one shared instance, so it is reloaded before and after each test to keep one
  // test's schedule out of the next.
  NotificationCenterTest() { NotificationCenter::Reload(); }
  ~NotificationCenterTest() override { NotificationCenter::Reload(); }

  // Asks for the instance at each use, so no reference is carried across a Reload.
  NotificationCenter& center() { return NotificationCenter::Instance(); }
  std::filesystem::path File() const { return dataDir / "notifications.json"; }
  void Write(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }

  Notification In(double seconds, const std::string& title = "t") {
    Notification n;
    n.Title = title;
    n.FireTime = DateTime::Now().AddSeconds(seconds);
    return n;
  }
};

TEST_F(NotificationCenterTest, DamagedFilesAreSetAsideAndTheScheduleStartsEmpty) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"not JSON", "{\"scheduled\": [{\"id\": 1,"},
      {"not an object", "[1, 2, 3]"},
      {"too large", std::string(2 << 20, ' ')},
  };
  for (const Case& c : cases) {
    // Without an empty directory, the damaged-1 file of the previous case would satisfy the check
    // below.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Write(c.text);
    NotificationCenter::Reload();
    // Reload does not read the file yet; the first access below does, so its message still lands
    // in the cleared log.
    log.Clear();
    EXPECT_TRUE(center().Scheduled().empty()) << c.name;
    EXPECT_TRUE(log.Contains("cannot be read")) << c.name;
    EXPECT_TRUE(std::filesystem::exists(dataDir / "notifications.json.damaged-1")) << c.name;
    // The next change writes a fresh file.
    center().RegisterNotificationChannel({"c", "c", "c"});
    Frames(1);
    NotificationCenter::Reload();
    EXPECT_TRUE(center().GetNotificationChannel("c")) << c.name;
  }
}

TEST_F(NotificationCenterTest, ABadEntryCostsOnlyItself) {
  // Puts the clock before the fire time used below, so sound entries stay scheduled and do not
  // fall due on reading.
  clock->SetUtcTicks(DateTime(2024, 1, 1).ticks);
  // Only entry 4 is sound: 5 has a negative time, "six" is no number, and 7 has a list as its
  // color. The channel without an id is dropped, and a text in place of the displayed list gives
  // an empty tray.
  Write(R"({"channels": [{"id": "c", "name": "C"}, {"name": "no id"}],
            "scheduled": [{"id": 4, "channel": "c", "title": "kept", "fireTime": 640000000000000000},
                          {"id": 5, "channel": "c", "fireTime": -3},
                          {"id": "six", "channel": "c", "fireTime": 640000000000000000},
                          {"id": 7, "channel": "c", "fireTime": 640000000000000000, "color": [1, 2]}],
            "displayed": "nothing"})");
  ASSERT_EQ(center().Scheduled().size(), 1u);
  EXPECT_EQ(center().Scheduled()[0].Record.Title, "kept");
  EXPECT_EQ(center().GetNotificationChannels().size(), 1u);
  EXPECT_TRUE(center().Displayed().empty());
  // The dropped ids 5 and 7 do not count: the highest id kept is 4, so the next is 5.
  EXPECT_EQ(center().SendNotification(In(60), "c"), 5) << "new ids go past every id kept";
}

TEST_F(NotificationCenterTest, DamagedMembersAndNumbersOutOfRangeCostOnlyThemselves) {
  clock->SetUtcTicks(DateTime(2024, 1, 1).ticks);
  const std::string later = R"("channel": "c", "fireTime": 640000000000000000)";
  struct Case {
    const char* name;
    std::string text;
    size_t scheduled, channels;
    int nextId;  // what the next notification gets
    const char* logged;  // on reading or scheduling; "": nothing to look for
  };
  // An unreadable nextId is worked out from the ids kept, so 3 gives 4. The id 2147483647 is the
  // largest a 32-bit int holds, so nothing can follow it and the send returns -1. Entries with ids
  // beyond that are dropped whole, and numbering starts at 1. Of the three channels only "e" has
  // all its numbers in range.
  const Case cases[] = {
      {"an id that is no number", R"({"nextId": "x", "scheduled": [{"id": 3, )" + later + "}]}", 1, 0, 4,
       "nextId is not a whole number"},
      {"a switch that is no flag", R"({"enabled": 3, "nextId": 2})", 0, 0, 2, ""},
      {"the highest id", R"({"scheduled": [{"id": 2147483647, )" + later + "}]}", 1, 0, -1, "No notification id is left"},
      {"an id past the range", R"({"scheduled": [{"id": 1e10, )" + later + R"(}, {"id": 2147483648, )" + later + "}]}",
       0, 0, 1, "id is not a whole number"},
      {"a fraction", R"({"scheduled": [{"id": 2, "style": 0.5, )" + later + "}]}", 0, 0, 1, "style is not"},
      {"a channel number out of range",
       R"({"channels": [{"id": "c", "name": "c", "importance": 1e300}, {"id": "d", "name": "d",
          "vibrationPattern": [0, 1e30]}, {"id": "e", "name": "e", "vibrationPattern": [0, 250]}]})",
       0, 1, 1, "importance is not"},
  };
  for (const Case& c : cases) {
    Write(c.text);
    NotificationCenter::Reload();
    log.Clear();
    EXPECT_EQ(center().Scheduled().size(), c.scheduled) << c.name;
    EXPECT_EQ(center().GetNotificationChannels().size(), c.channels) << c.name;
    EXPECT_TRUE(center().AreNotificationsEnabled()) << c.name;
    // Sending gives out an id even where channel "c" is not registered; the channel matters when
    // the notification falls due.
    EXPECT_EQ(center().SendNotification(In(60), "c"), c.nextId) << c.name;
    if (*c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    }
    center().CancelAllScheduledNotifications();
    NotificationCenter::Reload();
  }
}

TEST_F(NotificationCenterTest, ScheduledNotificationsOutliveTheProcessAndOverdueOnesWaitInTheTray) {
  center().RegisterNotificationChannel({"c", "c", "c"});
  int soon = center().SendNotification(In(60, "soon"), "c");
  int later = center().SendNotification(In(3600, "later"), "c");
  int lost = center().SendNotification(In(60, "lost"), "no such channel");
  // Lets the center save the three entries before Reload discards what is in memory.
  Frames(1);
  NotificationCenter::Reload();
  ASSERT_EQ(center().Scheduled().size(), 3u);

  // Ten minutes pass with the game closed.
  clock->Advance(600);
  NotificationCenter::Reload();
  // After 600 seconds "soon", due at 60, has moved to the tray, and "later", due at 3600, still
  // waits. "lost" is overdue too, but without a channel it stays scheduled until a frame runs.
  ASSERT_EQ(center().Displayed().size(), 1u);
  EXPECT_EQ(center().Displayed()[0].Id, soon);
  ASSERT_EQ(center().Scheduled().size(), 2u);
  EXPECT_EQ(center().Scheduled()[0].Id, later);
  EXPECT_EQ(center().Scheduled()[1].Id, lost);

  // Running: the one without a channel is dropped, as the phone drops it.
  int received = 0;
  center().OnNotificationReceived.Add([&](const auto&) { ++received; });
  Frames(1);
  // "soon" reached the tray before the handler was added, and "lost" is dropped without being
  // received.
  EXPECT_EQ(received, 0);
  EXPECT_TRUE(log.Contains("\"no such channel\", which is not registered, and is not shown"));
  ASSERT_EQ(center().Scheduled().size(), 1u);
  center().CancelDisplayedNotification(soon);
  EXPECT_TRUE(center().Displayed().empty());
}

TEST_F(NotificationCenterTest, TheScheduleAndTheTrayAreBounded) {
  center().RegisterNotificationChannel({"c", "c", "c"});
  for (size_t i = 0; i < NotificationCenter::MaxScheduled; ++i) ASSERT_GT(center().SendNotification(In(1), "c"), 0);
  // One more than the limit is refused with -1, and the entries already scheduled stay.
  EXPECT_EQ(center().SendNotification(In(1), "c"), -1);
  EXPECT_TRUE(log.Contains("No more than 256 notifications can be scheduled"));
  Seconds(2);  // all fall due; the tray keeps the newest
  EXPECT_TRUE(center().Scheduled().empty());
  EXPECT_EQ(center().Displayed().size(), NotificationCenter::MaxDisplayed);
}

TEST_F(NotificationCenterTest, AnExplicitIdReplacesTheScheduledOne) {
  center().RegisterNotificationChannel({"c", "c", "c"});
  center().SendNotificationWithExplicitID(In(60, "first"), "c", 40);
  center().SendNotificationWithExplicitID(In(60, "second"), "c", 40);
  ASSERT_EQ(center().Scheduled().size(), 1u);
  EXPECT_EQ(center().Scheduled()[0].Record.Title, "second");
  // An explicit id moves the numbering on as well, so 41 follows 40.
  EXPECT_EQ(center().SendNotification(In(60), "c"), 41);
  center().CancelAllScheduledNotifications();
  EXPECT_TRUE(center().Scheduled().empty());
}

}  // namespace

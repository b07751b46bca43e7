/*
 * Runs the daily challenge controller against a clock the tests set, and checks the callbacks to
 * the game, the encrypted record on disk, the scheduled reminders and the player preferences. A
 * typical test calls Start(), moves the clock with Hours(), then calls Restart() to drop the
 * controller but keep the files, so the next Start() must work from the stored record. The
 * controller, game settings and notification center are reached through static accessors and
 * outlive a test, so the fixture resets them before and after. Other tests give the loader a
 * record at the earlier path, bad JSON or an unreadable file.
 */
#include "engagement/daily/DailyChallengeController.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "EngagementFixture.h"
#include "data/vxfiles/FileLoad.h"
#include "data/vxfiles/FileSave.h"
#include "data/vxfiles/FileSerializer.h"
#include "data/obscured/ObscuredDataUtils.h"
#include "engagement/NotificationsManager.h"
#include "engagement/notifications/AndroidNotificationCenterExtensions.h"
#include "engagement/daily/DailyChallengeSaveInfoHandler.h"
#include "engagement/daily/GameSettings.h"
#include "engagement/daily/calendar/CalendarIOManager.h"
#include "platform/notifications/NotificationCenter.h"

namespace engagement_test {
namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::PlayerPrefs;
using platform::notifications::NotificationCenter;
using standardmodules::Notifications::NotificationsManager;
using Standardmodules::VxDailyChallenge::DailyChallengeController;
using Standardmodules::VxDailyChallenge::DailyChallengeSaveInfoHandler;
using Standardmodules::VxDailyChallenge::DailyChallengeUserInfo;
using Standardmodules::VxDailyChallenge::GameSettings;
using Standardmodules::VxDailyChallenge::IDailyChallengeCallbacks;

// What the game saw of the module.
struct Recorder : IDailyChallengeCallbacks {
  // One call of ShowDailyChallenge: `first` is true for a new challenge and false for a resumed or
  // chosen day; `progress` is empty when that day has none saved.
  struct Shown {
    bool first;
    std::string progress;
  };
  std::vector<Shown> shown;
  std::vector<std::string> updates, clicks;
  void ShowDailyChallenge(bool first, const std::string& progress) override { shown.push_back({first, progress}); }
  void DailyChallengeProgressUpdated(const std::string& progress) override { updates.push_back(progress); }
  void OnPlayClicked() override { clicks.push_back("play"); }
  void OnCheckClicked() override { clicks.push_back("check"); }
  void OnCloseClicked() override { clicks.push_back("close"); }
};

// Reminders() recognizes the module's notifications by these two messages, so a change here has to
// be made there too.
const char* kReminders = R"({"notificationEnabled": true, "notifications": ["Come back!", "A new one!"]})";

// Starts each test at 20:00 UTC on 12 March 2024 with no controller running. Tests call Start()
// themselves, which lets them prepare files or preferences before Init reads them.
class DailyChallengeTest : public EngagementTest {
 protected:
  DailyChallengeTest() {
    DailyChallengeController::ResetInstance();
    GameSettings::Reload();
    clock->SetLocalOffsetTicks(0);
    clock->SetUtcTicks(DateTime(2024, 3, 12, 20, 0, 0).ticks);
    NotificationCenter::Reload();
    // A static flag that would carry over from an earlier test in the same process, so it is
    // cleared before Initialize() runs below.
    standardmodules::Notifications::Android::AndroidNotificationCenterExtensions::s_Initialized = false;
    notifications = Manager().gameObject()->AddComponent<NotificationsManager>();
    notifications->Initialize();
    // The controller is given no notifications object by the tests; the manager is published here,
    // before Start() can run.
    Manager().notificationsManager = notifications;
  }
  ~DailyChallengeTest() override {
    DailyChallengeController::ResetInstance();
    GameSettings::Reload();
    NotificationCenter::Reload();
  }

  // Init gets the current recorder, so after Restart() the calls land in the new one and its
  // counts begin at zero.
  DailyChallengeController& Start(const std::string& reminders = kReminders) {
    controller().Init(reminders, game);
    return controller();
  }
  static DailyChallengeController& controller() { return DailyChallengeController::instance(); }
  // Moves the clock relative to its present time; negative hours turn it back.
  void Hours(double hours) { clock->SetUtcTicks(clock->UtcTicks() + engine::TimeSpan::FromHours(hours).ticks); }
  // A new run of the application on the same data folder.
  void Restart() {
    DailyChallengeController::ResetInstance();
    game = std::make_shared<Recorder>();
    // Fresh locks stand in for a new process that holds none. Scheduled notifications and
    // preferences are left alone, since they outlive a run of the application.
    VxFiles::FileSerializer::Locks() = VxFiles::FileLocks();
  }
  // Reads the record from disk instead of asking the controller, which proves that it was really
  // saved. Gives nullopt when no text can be loaded or the text yields no record, so tests that
  // dereference the result rely on an earlier save.
  static std::optional<DailyChallengeUserInfo> Stored() {
    bool success = false;
    auto text = VxFiles::FileLoad::LoadEncrypted(Constants::FileType::Save, DailyChallengeSaveInfoHandler::CurrentPath(),
                                                 success);
    return text ? DailyChallengeSaveInfoHandler::FromJson(*text) : std::nullopt;
  }

  // The device's schedule, without the start-up's own reminders.
  static std::vector<platform::notifications::Entry> Reminders() {
    std::vector<platform::notifications::Entry> found;
    for (const auto& e : NotificationCenter::Instance().Scheduled())
      if (e.Record.Text == "Come back!" || e.Record.Text == "A new one!") found.push_back(e);
    return found;
  }

  std::shared_ptr<Recorder> game = std::make_shared<Recorder>();
  NotificationsManager* notifications = nullptr;
};

// A first start saves a record with the showing time, no completion and an empty day map that is
// present, not absent. The file name is spelled out at the end to pin where the record lives.
TEST_F(DailyChallengeTest, TheFirstStartShowsANewChallengeSavesAndReminds) {
  Start();
  ASSERT_EQ(game->shown.size(), 1u);
  EXPECT_TRUE(game->shown[0].first);
  EXPECT_EQ(game->shown[0].progress, "");
  const int64_t now = DateTime(2024, 3, 12, 20, 0, 0).ticks;
  auto stored = Stored();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->lastShownDailyChallengeTicks, now);
  EXPECT_EQ(stored->lastCompletedDailyChallengeTicks, 0);
  EXPECT_TRUE(stored->savedDailyChallenges && stored->savedDailyChallenges->empty());
  const auto reminders = Reminders();
  ASSERT_EQ(reminders.size(), 1u);
  EXPECT_EQ(reminders[0].Record.FireTime, DateTime(2024, 3, 13, 20, 0, 0)) << "86,400 seconds on, device time";
  EXPECT_EQ(reminders[0].Record.Title, "Doredazi");
  EXPECT_TRUE(reminders[0].Record.Text == "Come back!" || reminders[0].Record.Text == "A new one!");
  EXPECT_EQ(reminders[0].Channel, "All Alerts");
  EXPECT_TRUE(fs::exists(dataDir / "gde.saveDailyChallengeUserInfonew"));
}

// The age of the showing decides whether there is a new challenge; completion only decides whether
// a younger one is shown again. Exactly 24 hours already counts as a new day: shown on the 12th at
// 20:00, it is replaced on the 13th at 20:00. Going back 30 hours lands on the 11th at 14:00 and
// still resumes.
TEST_F(DailyChallengeTest, AChallengeLasts24HoursFromItsFirstShowing) {
  struct Case {
    const char* name;
    bool complete;
    double laterHours;
    bool shown, first;
    std::string progress;
    bool reminded;
  } cases[] = {
      {"completed, 23 hours later: nothing", true, 23, false, false, "", false},
      {"completed, 24 hours later: a new one", true, 24, true, true, "", true},
      {"not completed, 23 hours later: resumed with its progress", false, 23, true, false, "{\"goals\":2}", false},
      {"not completed, 25 hours later: a new one", false, 25, true, true, "", true},
      {"the clock went back: resumed", false, -30, true, false, "{\"goals\":2}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record, the schedule and the clock all survive Restart(), so each case clears or sets
    // them itself; otherwise it would continue the case before.
    fs::remove(DailyChallengeSaveInfoHandler::CurrentPath());
    Restart();
    NotificationCenter::Instance().CancelAllScheduledNotifications();
    clock->SetUtcTicks(DateTime(2024, 3, 12, 20, 0, 0).ticks);
    Start();
    controller().SaveCurrentDailyChallengeProgress("{\"goals\":2}");
    if (c.complete) controller().OnDailyChallengeCompleted();
    Hours(c.laterHours);
    Restart();
    Start();
    // When nothing is to be shown, the expected `first` and `progress` are not looked at.
    ASSERT_EQ(game->shown.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(game->shown[0].first, c.first);
      EXPECT_EQ(game->shown[0].progress, c.progress);
    }
    // One reminder: the first day's, or the new day's in its place.
    const auto reminders = Reminders();
    ASSERT_EQ(reminders.size(), 1u);
    // For the 25 hour case the new showing is on the 13th at 21:00, so its reminder is due on the
    // 14th at 21:00. Without a new challenge the first reminder keeps its time.
    EXPECT_EQ(reminders[0].Record.FireTime,
              c.reminded ? DateTime(clock->UtcTicks()) + engine::TimeSpan::FromDays(1) : DateTime(2024, 3, 13, 20, 0, 0));
    if (c.reminded) {
      EXPECT_EQ(Stored()->lastCompletedDailyChallengeTicks, 0) << "the new day is not completed";
    }
  }
}

// Progress is filed under the day of the showing, not the calendar day of the save. At 02:00 on
// the 13th the key is still 2024312, and no entry 2024313 may appear.
TEST_F(DailyChallengeTest, TodaysProgressStaysWithTheDayItWasFirstShownPastMidnight) {
  Start();  // 12 March, 20:00
  controller().SaveCurrentDailyChallengeProgress("{\"goals\":1}");
  Hours(6);  // 13 March, 02:00: the same challenge
  controller().CheckForTodaysDailyChallenge();
  ASSERT_EQ(game->shown.size(), 2u);
  EXPECT_EQ(game->shown[1].progress, "{\"goals\":1}");
  controller().SaveCurrentDailyChallengeProgress("{\"goals\":2}");
  EXPECT_EQ(Stored()->savedDailyChallenges->at("2024312"), "{\"goals\":2}");
  EXPECT_FALSE(Stored()->savedDailyChallenges->count("2024313"));
  EXPECT_EQ(game->updates, (std::vector<std::string>{"{\"goals\":1}", "{\"goals\":2}"}));
}

// Choosing a day switches where later saves go: progress saved after picking 2 March lands under
// 202432, and 5 March starts out empty. A chosen day is reported with `first` false even when it
// has no progress.
TEST_F(DailyChallengeTest, ADayChosenInTheCalendarShowsItsOwnProgress) {
  Start();
  controller().OnNewDateSelected(2024, 3, 2);
  controller().SaveCurrentDailyChallengeProgress("{\"goals\":7}");
  EXPECT_EQ(Stored()->savedDailyChallenges->at("202432"), "{\"goals\":7}");
  controller().OnNewDateSelected(2024, 3, 5);
  EXPECT_FALSE(game->shown.back().first);
  EXPECT_EQ(game->shown.back().progress, "");
  controller().OnNewDateSelected(2024, 3, 2);
  EXPECT_EQ(game->shown.back().progress, "{\"goals\":7}");
  // The order is day, month, year here, while OnNewDateSelected takes year, month, day.
  EXPECT_EQ(controller().GetCurrentDailyChallengeDate(), std::make_tuple(2, 3, 2024));
  controller().SaveCurrentDailyChallengeProgress("");
  EXPECT_EQ(game->updates.size(), 1u) << "an empty progress saves nothing";
  controller().OnPlayClicked();
  controller().OnCheckClicked();
  controller().OnCloseClicked();
  EXPECT_EQ(game->clicks, (std::vector<std::string>{"play", "check", "close"}));
}

// The parts are joined without separators, so 12 January and 2 November 2024 both give 2024112.
TEST_F(DailyChallengeTest, DayKeysAreTheDateWithoutLeadingZeros) {
  EXPECT_EQ(DailyChallengeController::DayKey(DateTime(2024, 3, 12)), "2024312");
  EXPECT_EQ(DailyChallengeController::DayKey(DateTime(2024, 12, 1)), "2024121");
  // Two dates share a key, as the stored format has it.
  EXPECT_EQ(DailyChallengeController::DayKey(DateTime(2024, 1, 12)), DailyChallengeController::DayKey(DateTime(2024, 11, 2)));
}

// The key counts days from zero: the 31st is stored as 30, the 10th as 9 and the 1st as 00. March
// appears as 03 but September as 9, so the expected keys are written out in full; stored medals
// depend on this exact form.
TEST_F(DailyChallengeTest, WinningMarksTheGameDayOnceAndADay0MarksNothing) {
  Start();
  struct Case {
    int day, month, year;
    std::string key;  // where the win lands; empty: nowhere
  } cases[] = {{10, 9, 2024, "992024"}, {1, 3, 2024, "00032024"}, {31, 12, 2023, "30122023"}, {0, 9, 2024, ""},
               {0, 0, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Clears the medal of the case before, so that the count of 1 below can come only from this
    // win.
    PlayerPrefs::DeleteAll();
    GameSettings::Instance().SetGameDay(c.day, c.month, c.year);
    controller().OnDailyChallengeCompleted();
    if (c.key.empty()) {
      EXPECT_EQ(DailyChallengeController::GetCompletedDays(9, 2024), 0);
      continue;
    }
    // The default of -1 tells a key that was not written apart from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
    EXPECT_EQ(DailyChallengeController::GetCompletedDays(c.month, c.year), 1);
  }
  // A day already marked keeps its medal.
  PlayerPrefs::SetInt("992024", 2);
  GameSettings::Instance().SetGameDay(10, 9, 2024);
  controller().OnDailyChallengeCompleted();
  EXPECT_EQ(PlayerPrefs::GetInt("992024"), 2);
  // The completion time comes from the clock, still at 12 March, and not from the game day of 10
  // September that was won.
  EXPECT_EQ(Stored()->lastCompletedDailyChallengeTicks, DateTime(2024, 3, 12, 20, 0, 0).ticks);
}

// No Start() here: without Init the calls must log the message and leave no record file behind.
TEST_F(DailyChallengeTest, BeforeInitNothingIsSavedAndTheGameIsTold) {
  controller().SaveCurrentDailyChallengeProgress("{}");
  controller().OnDailyChallengeCompleted();
  controller().CheckForTodaysDailyChallenge();
  EXPECT_TRUE(log.Contains("Daily challenge is not init."));
  EXPECT_FALSE(fs::exists(DailyChallengeSaveInfoHandler::CurrentPath()));
  EXPECT_TRUE(game->shown.empty());
}

// Empty settings, reminders switched off, an empty message list and text that is not JSON each
// suppress the reminder, but the challenge itself is still shown.
TEST_F(DailyChallengeTest, TheReminderNeedsSettingsThatAreOnAndHaveMessages) {
  for (const char* settings : {"", R"({"notificationEnabled": false, "notifications": ["x"]})",
                               R"({"notificationEnabled": true, "notifications": []})", "not json"}) {
    SCOPED_TRACE(settings);
    fs::remove(DailyChallengeSaveInfoHandler::CurrentPath());
    Restart();
    Start(settings);
    EXPECT_EQ(game->shown.size(), 1u);
    EXPECT_TRUE(Reminders().empty());
  }
}

// With an offset of five hours, 20:00 on the 12th becomes 01:00 on the 13th once the preference is
// set. The preference works only in a debug build: when that flag goes off, Now() returns to UTC
// although the preference is still 1.
TEST_F(DailyChallengeTest, TheDebugSwitchTakesTheDevicesLocalClock) {
  clock->SetLocalOffsetTicks(engine::TimeSpan::FromHours(5).ticks);
  EXPECT_EQ(DailyChallengeController::Now().ticks, DateTime(2024, 3, 12, 20, 0, 0).ticks);
  PlayerPrefs::SetInt("Debug_UseSystemTime", 1);
  EXPECT_EQ(DailyChallengeController::Now().ticks, DateTime(2024, 3, 13, 1, 0, 0).ticks);
  Start();
  EXPECT_EQ(controller().GetLastShownDailyChallengeTicks(), DateTime(2024, 3, 13, 1, 0, 0).ticks);
  engine::Application::Facts().isDebugBuild = false;
  EXPECT_EQ(controller().GetLastShownDailyChallengeTicks(), 0);
  EXPECT_EQ(DailyChallengeController::Now().ticks, DateTime(2024, 3, 12, 20, 0, 0).ticks);
}

TEST_F(DailyChallengeTest, TheRecordMovesFromItsEarlierLocationOnceItReadsBack) {
  DailyChallengeUserInfo old{DateTime(2024, 3, 12, 8, 0, 0).ticks, 0, std::map<std::string, std::string>{{"2024312", "{\"goals\":4}"}}};
  VxFiles::FileSave::SaveEncrypted(Constants::FileType::Save,
                                   StandardModules::Scripts::ObscuredDataUtils::GetJson(old),
                                   DailyChallengeSaveInfoHandler::LegacyPath());
  // Confirms that the earlier file was really written under this name; otherwise the check after
  // Start() that it is gone would prove nothing.
  ASSERT_TRUE(fs::exists(dataDir / "gde.savenew"));
  Start();
  EXPECT_FALSE(fs::exists(dataDir / "gde.savenew"));
  EXPECT_EQ(Stored()->savedDailyChallenges->at("2024312"), "{\"goals\":4}");
  ASSERT_EQ(game->shown.size(), 1u);
  // The old record was shown at 08:00, twelve hours before the clock's time, so it is still within
  // its 24 hours.
  EXPECT_EQ(game->shown[0].progress, "{\"goals\":4}") << "the same day's challenge goes on";
}

TEST_F(DailyChallengeTest, AnEarlierRecordThatCannotBeStoredAgainStays) {
  DailyChallengeUserInfo old{DateTime(2024, 3, 12, 8, 0, 0).ticks, 0, {}};
  VxFiles::FileSave::SaveEncrypted(Constants::FileType::Save, StandardModules::Scripts::ObscuredDataUtils::GetJson(old),
                                   DailyChallengeSaveInfoHandler::LegacyPath());
  // A directory at the target path makes the write fail. Load() must then return no record and
  // keep the earlier file, which is the sole copy.
  fs::create_directories(DailyChallengeSaveInfoHandler::CurrentPath());  // the new place cannot take a file
  EXPECT_FALSE(DailyChallengeSaveInfoHandler::Load());
  EXPECT_TRUE(fs::exists(dataDir / "gde.savenew"));
  EXPECT_TRUE(log.Contains("Daily challenge LegacySupportLoad : "));
}

// A bad member costs only itself: ticks given as text read as 0, and a number in the day map
// leaves the ticks of 7 intact. JSON null and text that is not JSON give no record at all.
TEST_F(DailyChallengeTest, MemberErrorsAreReportedAndSkipped) {
  struct Case {
    const char* json;
    bool record;
    int64_t shown;
    const char* report;  // in the error log; empty: none
  } cases[] = {
      {R"({"lastShownDailyChallengeTicks": 5, "lastCompletedDailyChallengeTicks": 0})", true, 5, ""},
      {R"({"lastShownDailyChallengeTicks": "soon", "savedDailyChallenges": {"2024312": "x"}})", true, 0,
       "error while loading player data : _"},
      {R"({"lastShownDailyChallengeTicks": 7, "savedDailyChallenges": {"2024312": 3}})", true, 7,
       "for: savedDailyChallenges.2024312"},
      {"null", false, 0, ""},
      {"not json at all", false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Keeps each report tied to its own case. It also means that the check after the loop sees
    // just the log of the last one, the text that is not JSON.
    log.Clear();
    auto record = DailyChallengeSaveInfoHandler::FromJson(c.json);
    EXPECT_EQ(record.has_value(), c.record);
    if (record) {
      EXPECT_EQ(record->lastShownDailyChallengeTicks, c.shown);
    }
    EXPECT_TRUE(log.Contains(std::string("Setting User data from JSON starting with ") + std::string(c.json).substr(0, 100)));
    if (*c.report) {
      EXPECT_TRUE(log.Contains(c.report));
    }
  }
  EXPECT_TRUE(log.Contains("Legacy 2021 save detected. Falling back to JsonUtility.FromJson<>"));
}

// A first start normally saves its new record at once. Here the original bytes must still be there
// afterwards, while the game gets a new challenge as usual.
TEST_F(DailyChallengeTest, AnUnreadableSaveStartsAnEmptyRecordAndIsNeverOverwritten) {
  fs::create_directories(dataDir);
  std::ofstream(DailyChallengeSaveInfoHandler::CurrentPath(), std::ios::binary) << "not ciphertext at all";
  Start();
  ASSERT_EQ(game->shown.size(), 1u);
  EXPECT_TRUE(game->shown[0].first);
  std::ifstream in(DailyChallengeSaveInfoHandler::CurrentPath(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not ciphertext at all");
}

}  // namespace
}  // namespace engagement_test

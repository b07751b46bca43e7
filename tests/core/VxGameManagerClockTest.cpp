/*
 * Checks the game clock, which follows the device until the time status is Success and then runs
 * from a sampled start plus the time since startup, with advancingDays added in both cases. The
 * clock's state is static on VxGameManager, so the tests set start, status, elapsed time and day
 * offset directly. Two further tests run the lookup that samples the start: one with sources that
 * fail, one through a whole start-up with the connection dialog.
 */
#include "StartupFixture.h"
#include "TimeServers.h"

namespace startup_test {
namespace {

using State = VxGameManager::State;

TEST_F(StartupTest, ClockFollowsTheDeviceUntilTheTimeStageThenTheSampledStart) {
  VxGameManager::advancingDays = -2;
  // The comparison is exact, so it relies on the device clock standing still between the two
  // reads.
  EXPECT_EQ(VxGameManager::GetUtcNow(), engine::DateTime::UtcNow().AddDays(-2));
  // Reading the start before one is set is an error, not a default date.
  EXPECT_THROW(VxGameManager::GameStartedTime(), std::logic_error);

  VxGameManager::advancingDays = 0;
  engine::DateTime start(2022, 1, 27, 13, 9, 16);
  VxGameManager::SetGameStartedTime(start);
  VxGameManager::SetTimeUpdateStatus(State::Success);
  // 10.0004 s is 10000.4 ms and rounds to 10 s exactly, which is why the next line can compare for
  // equality.
  VxGameManager::realtimeSinceStartup = 10.0004f;
  EXPECT_EQ(VxGameManager::GetUtcNow(), start.AddSeconds(10));
  EXPECT_EQ(VxGameManager::GetUtcNowUnixTimestamp(), start.AddSeconds(10).ToUnixSecondsInt());

  VxGameManager::SetTimeUpdateStatus(State::Fail);
  EXPECT_TRUE(log.Contains("TimeUpdateStatus failed!"));
}

TEST_F(StartupTest, TimeLookupRunsOneAtATimeAndFallsThroughFailingSources) {
  Boot();
  Frames(1);
  // TimeSources is static and returned by reference; the saved list is put back at the end so that
  // the failing sources do not stay in place.
  auto saved = VxGameManager::TimeSources();
  // Makes a source that starts normally but hands back a task which has already faulted.
  auto failing = [](const char* why) {
    return [why] {
      auto task = std::make_shared<engine::TaskOf<engine::DateTime>>();
      task->SetFaulted(std::make_exception_ptr(std::runtime_error(why)));
      return task;
    };
  };
  // Two ways to fail: NIST and HTTP return a faulted task, while NTP throws before there is a
  // task. Each has its own log message, and the lookup must go on after either.
  VxGameManager::TimeSources() = {{"NIST", failing("refused")},
                                   {"NTP", []() -> engine::TaskPtr<engine::DateTime> { throw std::runtime_error("dns"); }},
                                   {"HTTP", failing("timeout")}};
  VxGameManager* m = manager();
  // The coroutine runs up to its first wait within this call, so the flag is already set on the
  // next line.
  m->RunCoroutine(m->SetGameStartedTime());
  EXPECT_TRUE(m->FetchingNewGameStartTime);
  m->RunCoroutine(m->SetGameStartedTime());  // ends at once
  Frames(5);
  EXPECT_FALSE(m->FetchingNewGameStartTime);
  EXPECT_TRUE(log.Contains("NIST task encountered some error. Proceeding to next task."));
  EXPECT_TRUE(log.Contains("Some issue occurred with NTP: dns, proceeding to next task."));
  EXPECT_TRUE(log.Contains("Failed to get time from any known source."));
  VxGameManager::TimeSources() = saved;
}

TEST_F(StartupTest, ClockArithmeticOnTheSampledStart) {
  const engine::DateTime start(2022, 1, 27, 13, 9, 16, 0, engine::DateTimeKind::Utc);
  // Taken once for the whole table; the rows compare for equality and need a device clock that
  // does not advance.
  const engine::DateTime device = engine::DateTime::UtcNow();
  struct Case {
    State status;
    float sinceStartup;
    int advancingDays;
    engine::DateTime expected;
  } cases[] = {
      {State::Pending, 10.0f, 0, device},  // the time since start is not added to the device clock
      {State::Pending, 10.0f, -2, device.AddDays(-2)},
      {State::Fail, 10.0f, 3, device.AddDays(3)},
      {State::Success, 10.0004f, 0, start.AddMilliseconds(10000)},
      {State::Success, 10.0625f, 0, start.AddMilliseconds(10063)},  // to the nearest millisecond
      {State::Success, 0.0f, 0, start},
      {State::Success, -1.0f, 0, start.AddSeconds(-1)},  // before the first update
      {State::Success, 10.0f, 3, start.AddSeconds(10).AddDays(3)},
      {State::Success, 10.0f, -1, start.AddSeconds(10).AddDays(-1)},
  };
  for (const Case& c : cases) {
    // The start is set for every row, so the Pending and Fail rows show that it is ignored unless
    // the status is Success.
    VxGameManager::SetGameStartedTime(start);
    VxGameManager::SetTimeUpdateStatus(c.status);
    VxGameManager::realtimeSinceStartup = c.sinceStartup;
    VxGameManager::advancingDays = c.advancingDays;
    EXPECT_EQ(VxGameManager::GetUtcNow(), c.expected) << c.sinceStartup << " s, " << c.advancingDays << " days";
    EXPECT_EQ(VxGameManager::GetUtcNowTicks(), c.expected.ticks);
  }
  // Whole seconds since 1970, cut towards zero on both sides of it.
  VxGameManager::SetTimeUpdateStatus(State::Success);
  VxGameManager::advancingDays = 0;
  VxGameManager::realtimeSinceStartup = 0.9f;
  // 0.9 s after 1970 is cut to 0.
  VxGameManager::SetGameStartedTime(engine::DateTime(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc));
  EXPECT_EQ(VxGameManager::GetUtcNowUnixTimestamp(), 0);
  // Two seconds before 1970 plus 0.9 s is -1.1, which is cut to -1; rounding down would give -2.
  VxGameManager::SetGameStartedTime(engine::DateTime(1969, 12, 31, 23, 59, 58, 0, engine::DateTimeKind::Utc));
  EXPECT_EQ(VxGameManager::GetUtcNowUnixTimestamp(), -1);
}

TEST_F(StartupTest, AfterTheConnectionDialogTheClockIsTheDevicesWhateverTheLookupAnswered) {
  // The one time source that answers gives 1900-01-01 (a short NTP reply).
  auto ntp = time_test::NtpServers({std::string(12, '\x24')});
  // The daytime port refuses connections, so the NTP responder is left to answer. The override has
  // to be in place before Boot.
  time_test::InternetTimeSettings::Override(
      time_test::LoopbackSettings(testkit::RefusingPort(), ntp[0]->port(), "http://127.0.0.1:1/"));
  platform::RemoteConfigService::SetNetworkAvailable(false);
  Boot();
  RunUntil([&] { return Dialog() != nullptr; });
  // ASSERT, because the dialog's id is read below.
  ASSERT_NE(Dialog(), nullptr);
  // The network comes back before the button is pressed, so that the start-up can go on from the
  // dialog.
  platform::RemoteConfigService::SetNetworkAvailable(true);
  platform::NativeDialogPlatform::Press(Dialog()->id, 0);
  ASSERT_TRUE(RunToMainScene(600));
  time_test::InternetTimeSettings::Reset();
  // Proves that the lookup did answer, so the device's year below is not just the result of a
  // failed lookup.
  EXPECT_TRUE(log.Contains("NTP completed successfully!"));
  EXPECT_EQ(VxGameManager::TimeUpdateStatus(), State::Success);
  EXPECT_EQ(VxGameManager::GameStartedTime().Year(), engine::DateTime::UtcNow().Year())
      << "the device clock, not the lookup's 1900";
  EXPECT_FALSE(manager()->FetchingNewGameStartTime);
}

}  // namespace
}  // namespace startup_test

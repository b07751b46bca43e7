#include "StartupFixture.h"

namespace startup_test {
namespace {

using State = VxGameManager::State;

TEST_F(StartupTest, ClockFollowsTheDeviceUntilTheTimeStageThenTheSampledStart) {
  VxGameManager::advancingDays = -2;
  EXPECT_EQ(VxGameManager::GetUtcNow(), engine::DateTime::UtcNow().AddDays(-2));
  EXPECT_THROW(VxGameManager::GameStartedTime(), std::logic_error);

  VxGameManager::advancingDays = 0;
  engine::DateTime start(2022, 1, 27, 13, 9, 16);
  VxGameManager::SetGameStartedTime(start);
  VxGameManager::SetTimeUpdateStatus(State::Success);
  VxGameManager::realtimeSinceStartup = 10.0004f;
  EXPECT_EQ(VxGameManager::GetUtcNow(), start.AddSeconds(10));
  EXPECT_EQ(VxGameManager::GetUtcNowUnixTimestamp(), start.AddSeconds(10).ToUnixSecondsInt());

  VxGameManager::SetTimeUpdateStatus(State::Fail);
  EXPECT_TRUE(log.Contains("TimeUpdateStatus failed!"));
}

TEST_F(StartupTest, TimeLookupRunsOneAtATimeAndFallsThroughFailingSources) {
  Boot();
  Frames(1);
  auto saved = VxGameManager::TimeSources();
  auto failing = [](const char* why) {
    return [why] {
      auto task = std::make_shared<engine::TaskOf<engine::DateTime>>();
      task->SetFaulted(std::make_exception_ptr(std::runtime_error(why)));
      return task;
    };
  };
  VxGameManager::TimeSources() = {{"NIST", failing("refused")},
                                   {"NTP", []() -> engine::TaskPtr<engine::DateTime> { throw std::runtime_error("dns"); }},
                                   {"HTTP", failing("timeout")}};
  VxGameManager* m = manager();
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

}  // namespace
}  // namespace startup_test

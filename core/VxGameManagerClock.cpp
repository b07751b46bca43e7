// The game clock and the lookup of the game's start time.
#include <cmath>

#include "core/VxGameManager.h"
#include "engine/Log.h"

namespace StandardModule {

using engine::Debug::LogError;

VxGameManager::State VxGameManager::TimeUpdateStatus() { return _timeUpdateStatus; }

void VxGameManager::SetTimeUpdateStatus(State value) {
  if (value == State::Fail) LogError("TimeUpdateStatus failed!");
  _timeUpdateStatus = value;
}

engine::DateTime VxGameManager::GameStartedTime() {
  if (_timeUpdateStatus != State::Success)
    throw std::logic_error("You can only get GameStartedTime after TimeUpdateStatus is successful!");
  return _gameStartedTime;
}

void VxGameManager::SetGameStartedTime(engine::DateTime value) { _gameStartedTime = value; }

engine::DateTime VxGameManager::GetUtcNow() {
  engine::DateTime now = _timeUpdateStatus == State::Success
                             ? _gameStartedTime.AddMilliseconds(std::round(realtimeSinceStartup * 1000.0))
                             : engine::DateTime::UtcNow();
  return advancingDays != 0 ? now.AddDays(advancingDays) : now;
}

std::vector<VxGameManager::TimeSource>& VxGameManager::TimeSources() {
  // The internet-time queries are not built yet; until then the chain asks
  // the device clock, so a lookup always succeeds.
  static std::vector<TimeSource> sources{{"Device", [] {
    auto task = std::make_shared<engine::TaskOf<engine::DateTime>>();
    task->SetResult(engine::DateTime::UtcNow());
    return task;
  }}};
  return sources;
}

engine::TaskPtr<engine::DateTime> VxGameManager::trySafeStartTimeTask(const std::string& taskName,
                                                                      const TimeSource::second_type& starter) {
  try {
    return starter();
  } catch (const std::exception& e) {
    LogError("Some issue occurred with " + taskName + ": " + e.what() +
             ", proceeding to next task. Full stack trace follows:");
    engine::Debug::LogException(e);
    return nullptr;
  }
}

bool VxGameManager::verifyTimeTaskResult(const engine::TaskPtr<engine::DateTime>& task, const std::string& taskName,
                                         engine::DateTime requestStart) {
  if (!task) return false;
  if (task->IsCanceled()) {
    LogError(taskName + " task was canceled. Proceeding to next task.");
    return false;
  }
  if (task->IsFaulted()) {
    LogError(taskName + " task encountered some error. Proceeding to next task. Full stack trace follows:");
    engine::Debug::LogException(task->Exception());
    return false;
  }
  engine::Debug::Log(taskName + " completed successfully!");
  SetGameStartedTime(task->Result() - (engine::DateTime::UtcNow() - requestStart));
  timeLookupSucceeded_ = true;
  if (_currentStage == LoadingStage::TimeServer) {
    setLoadingStage(LoadingStage::ConnectionCheck);
    SetTimeUpdateStatus(State::Success);
  }
  SendANRPreloadStateEvent("TimeCheckDone");
  FetchingNewGameStartTime = false;
  return true;
}

engine::Coroutine VxGameManager::SetGameStartedTime() {
  if (FetchingNewGameStartTime) co_return;
  FetchingNewGameStartTime = true;
  SendANRPreloadStateEvent("TimeCheck");
  engine::DateTime requestStart = engine::DateTime::UtcNow();
  // The wait is a named local: this compiler destroys a capturing temporary
  // inside a waiting loop twice.
  const std::vector<TimeSource> sources = TimeSources();
  for (const TimeSource& source : sources) {
    engine::TaskPtr<engine::DateTime> task = trySafeStartTimeTask(source.first, source.second);
    if (!task) continue;
    engine::Yield untilEnded = engine::WaitFor(std::static_pointer_cast<engine::Task>(task));
    co_await untilEnded;
    if (verifyTimeTaskResult(task, source.first, requestStart)) co_return;
  }
  LogError("Failed to get time from any known source.");
  if (_currentStage == LoadingStage::TimeServer) {
    SetTimeUpdateStatus(State::Fail);
    setLoadingStage(LoadingStage::ConnectionCheck);
  }
  SendANRPreloadStateEvent("TimeCheckDone");
  FetchingNewGameStartTime = false;
}

}  // namespace StandardModule

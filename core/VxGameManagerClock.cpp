// The game clock and the lookup of the game's start time.
#include <cmath>

#include "core/Constants.h"
#include "core/VxGameManager.h"
#include "core/VxTime.h"
#include "engine/Log.h"

namespace StandardModule {

using engine::Debug::LogError;

VxGameManager::State VxGameManager::TimeUpdateStatus() { return _timeUpdateStatus; }

void VxGameManager::SetTimeUpdateStatus(State value) {
  if (value == State::Fail) LogError("TimeUpdateStatus failed!");
  _timeUpdateStatus = value;
}

// Throws std::logic_error before the lookup has succeeded. Code that may run earlier should call
// GetUtcNow, which falls back to the device clock.
engine::DateTime VxGameManager::GameStartedTime() {
  if (_timeUpdateStatus != State::Success)
    throw std::logic_error("You can only get GameStartedTime after TimeUpdateStatus is successful!");
  return _gameStartedTime;
}

void VxGameManager::SetGameStartedTime(engine::DateTime value) { _gameStartedTime = value; }

engine::DateTime VxGameManager::GetUtcNow() {
  // With a looked-up time, the result is that time plus the running time rounded to whole
  // milliseconds: 12.3456 seconds adds 12346 ms. In this case later changes of the device clock
  // have no effect.
  engine::DateTime now = _timeUpdateStatus == State::Success
                             ? _gameStartedTime.AddMilliseconds(std::round(realtimeSinceStartup * 1000.0))
                             : engine::DateTime::UtcNow();
  return advancingDays != 0 ? now.AddDays(advancingDays) : now;
}

// The list is built on the first call and handed out by reference, so a change made by a caller
// lasts for the whole process. Its order is the order in which the sources are tried.
std::vector<VxGameManager::TimeSource>& VxGameManager::TimeSources() {
  using Utils::Constants;
  using Utils::InternetTimeSettings;
  using Utils::VxTime;
  // Each starter reads its servers and time-outs here, on the main thread,
  // and hands the blocking query to a worker.
  static std::vector<TimeSource> sources{
      {"NIST",
       [] {
         return engine::TaskPool::Run([servers = Constants::NistTimeServers(), s = InternetTimeSettings::Current()] {
           return VxTime::GetTimeFromNistServer(servers, s);
         });
       }},
      {"NTP",
       [] {
         return engine::TaskPool::Run([servers = Constants::GoogleTimeServers(), s = InternetTimeSettings::Current()] {
           return VxTime::GetTimeFromNtpServer(servers, s);
         });
       }},
      {"HTTP", [] {
         return engine::TaskPool::Run([url = Constants::HttpTimeFallback(), s = InternetTimeSettings::Current()] {
           return VxTime::GetTimeFromHttp(url, s);
         });
       }}};
  return sources;
}

// Returns null when the starter itself throws, which tells the lookup to go on with the next
// source. Errors raised later inside the task are handled by verifyTimeTaskResult.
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

// Returns true only when the task delivered a time. On false nothing but the log has changed, so
// the caller can try another source.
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
  // Takes off the time that passed since the lookup began, including time lost on sources that
  // failed. If the lookup began at 12:00:00 by the device and a result of 12:00:35 is handled at
  // 12:00:05, the stored time is 12:00:30.
  SetGameStartedTime(task->Result() - (engine::DateTime::UtcNow() - requestStart));
  // The stage and status change only while start-up is waiting for the time. A lookup that ends in
  // another stage just replaces the stored time.
  if (_currentStage == LoadingStage::TimeServer) {
    setLoadingStage(LoadingStage::ConnectionCheck);
    SetTimeUpdateStatus(State::Success);
  }
  SendANRPreloadStateEvent("TimeCheckDone");
  FetchingNewGameStartTime = false;
  return true;
}

namespace {

// However a lookup ends (a failure inside a step included), the next one
// may start.
struct ClearFetchingOnExit {
  engine::Ref<VxGameManager> manager;
  ~ClearFetchingOnExit() {
    // The coroutine can end after its manager is gone, hence the reference that is tested for null
    // before the flag is touched.
    if (VxGameManager* m = manager.get()) m->FetchingNewGameStartTime = false;
  }
};

}  // namespace

engine::Coroutine VxGameManager::SetGameStartedTime() {
  if (FetchingNewGameStartTime) co_return;
  FetchingNewGameStartTime = true;
  ClearFetchingOnExit clearFlag{engine::Ref<VxGameManager>(this)};
  SendANRPreloadStateEvent("TimeCheck");
  engine::DateTime requestStart = engine::DateTime::UtcNow();
  // The wait is a named local: this compiler destroys a capturing temporary
  // inside a waiting loop twice.
  const std::vector<TimeSource> sources = TimeSources();
  // Sources are tried one after another, and the first good answer ends the lookup. The loop walks
  // over a copy of the list, so a change to TimeSources() during a wait cannot invalidate it.
  for (const TimeSource& source : sources) {
    engine::TaskPtr<engine::DateTime> task = trySafeStartTimeTask(source.first, source.second);
    if (!task) continue;
    engine::Yield untilEnded = engine::WaitFor(std::static_pointer_cast<engine::Task>(task));
    co_await untilEnded;
    if (verifyTimeTaskResult(task, source.first, requestStart)) co_return;
  }
  LogError("Failed to get time from any known source.");
  // Without any time, start-up still moves on to the connection check. The Fail status makes
  // GetUtcNow keep using the device clock.
  if (_currentStage == LoadingStage::TimeServer) {
    SetTimeUpdateStatus(State::Fail);
    setLoadingStage(LoadingStage::ConnectionCheck);
  }
  SendANRPreloadStateEvent("TimeCheckDone");
  FetchingNewGameStartTime = false;
}

}  // namespace StandardModule

/*
 * Collects short traces of what the app was doing and turns them into one JSON report. Event and
 * state names go into two capped queues under lock_, while the start-up and pause calls write the
 * public fields directly. GetReport wraps BuildReport, which joins the queues into strings,
 * refreshes the time-dependent fields and then serializes them, so those fields are only as fresh
 * as the last report.
 */
#include "data/AndroidANRInfo.h"

#include <cmath>

#include "core/FrameRateController.h"
#include "core/utils/NumberText.h"
#include "data/diagnostics/FirebaseLog.h"
#include "engine/Scene.h"
#include "platform/json/JsonMapper.h"

namespace StandardModule {
namespace {

void PushCapped(std::deque<std::string>& queue, std::string item) {
  // The oldest item goes first, so a queue never exceeds its capacity: with e1 to e5 held, adding
  // e6 leaves e2 to e6.
  if (queue.size() >= AndroidANRInfo::QueueCapacity) queue.pop_front();
  queue.push_back(std::move(item));
}

bool IsSet(const engine::DateTime& t) { return t.ticks != 0; }

}  // namespace

AndroidANRInfo& AndroidANRInfo::Instance() {
  static AndroidANRInfo info;
  return info;
}

void AndroidANRInfo::NewPlayerStatEvent(const std::string& eventName) {
  std::lock_guard guard(lock_);
  PushCapped(playerStatEventQueue_, eventName);
}

void AndroidANRInfo::NewStateEvent(const std::string& eventName) {
  // Built before the lock is taken, which is then held only for the queue change.
  std::string crumb = eventName + engine::DateTime::Now().ToLongTimeString();
  std::lock_guard guard(lock_);
  PushCapped(stateEventQueue_, std::move(crumb));
}

void AndroidANRInfo::StartAppStartUp() { appStartUpTime = engine::DateTime::Now(); }
void AndroidANRInfo::EndAppStartUp() { appEndStartUpTime = engine::DateTime::Now(); }

void AndroidANRInfo::OnApplicationPause(bool isPause) {
  // The old state must be saved before it is overwritten: after a pause and a resume,
  // isApplicationPause is false and isApplicationPausePS true.
  isApplicationPausePS = isApplicationPause;
  isApplicationPause = isPause;
  applicationPauseTime = isPause ? engine::DateTime::Now().ToLongTimeString() : "";
}

std::string AndroidANRInfo::GetEventQueue(const std::deque<std::string>& eventQueue) {
  std::string out;
  for (const std::string& item : eventQueue) out += item + "-";
  return out;
}

std::string AndroidANRInfo::GetReport() {
  try {
    return BuildReport();
  } catch (const std::exception& e) {
    standardmodules::VxFirebase::FirebaseLog::Error(std::string("Exception in getReport for AndroidANRInfo : ") +
                                                    e.what());
    return "";
  }
}

std::string AndroidANRInfo::BuildReport() {
  {
    // Both queues are joined under one lock, so the two strings show the same moment.
    std::lock_guard guard(lock_);
    playerStatEventQueueString = GetEventQueue(playerStatEventQueue_);
    stateEventQueueString = GetEventQueue(stateEventQueue_);
  }
  // Until the start-up has ended, the time it has taken so far.
  engine::DateTime now = engine::DateTime::Now();
  // Started at 10:00:00 and not yet ended, a report at 10:00:04 gives 4 seconds; without a start
  // time the result is 0.
  engine::DateTime end = IsSet(appEndStartUpTime) ? appEndStartUpTime : now;
  double startUp = IsSet(appStartUpTime) ? (end - appStartUpTime).TotalSeconds() : 0;
  appTotalStartupTime = standardmodules::Utils::ShortestText(startUp);
  currentFrameRate = StandardModules::Scripts::FrameRateController::CurrentFrameRate();
  anrTimeTicks = now.ToLongTimeString();
  sceneName = engine::SceneManager::GetActiveScene().name();

  // The ordered type keeps the keys as listed. The frame rate is entered as null to hold its
  // place, and the assignment below replaces the value without moving the key.
  nlohmann::ordered_json report{{"sceneName", sceneName},
                                {"isApplicationPause", isApplicationPause},
                                {"isApplicationPausePS", isApplicationPausePS},
                                {"applicationPauseTime", applicationPauseTime},
                                {"anrTimeTicks", anrTimeTicks},
                                {"playerStatEventQueueString", playerStatEventQueueString},
                                {"stateEventQueueString", stateEventQueueString},
                                {"currentFrameRate", nullptr},
                                {"appTotalStartupTime", appTotalStartupTime}};
  // JSON has no not-a-number: an unmeasured rate is null.
  if (std::isfinite(currentFrameRate))
    report["currentFrameRate"] = standardmodules::Utils::AsShortestDouble(currentFrameRate);
  return jsonmap::Dump(report);
}

std::deque<std::string> AndroidANRInfo::StateEvents() const {
  // The return value is copied while the lock is held, so the caller can walk it while new states
  // arrive.
  std::lock_guard guard(lock_);
  return stateEventQueue_;
}

std::deque<std::string> AndroidANRInfo::PlayerStatEvents() const {
  std::lock_guard guard(lock_);
  return playerStatEventQueue_;
}

void AndroidANRInfo::Clear() {
  {
    std::lock_guard guard(lock_);
    stateEventQueue_.clear();
    playerStatEventQueue_.clear();
  }
  sceneName = applicationPauseTime = anrTimeTicks = playerStatEventQueueString = stateEventQueueString =
      appTotalStartupTime = "";
  isApplicationPause = isApplicationPausePS = false;
  currentFrameRate = 0;
  appStartUpTime = appEndStartUpTime = {};
}

}  // namespace StandardModule

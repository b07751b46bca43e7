#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

#include "engine/DateTime.h"

namespace StandardModule {

// The hang report's breadcrumbs: the last five analytics event names, the
// last five start-up and ad states with their local times, and the start-up
// time. Its public fields are the report, written as JSON by GetReport.
class AndroidANRInfo {
 public:
  static constexpr size_t QueueCapacity = 5;

  static AndroidANRInfo& Instance();

  // --- the report, in its order ---
  std::string sceneName;
  bool isApplicationPause = false;
  bool isApplicationPausePS = false;
  std::string applicationPauseTime;
  std::string anrTimeTicks;
  std::string playerStatEventQueueString;
  std::string stateEventQueueString;
  float currentFrameRate = 0;
  std::string appTotalStartupTime;

  engine::DateTime appStartUpTime, appEndStartUpTime;  // local; zero while unset

  void NewPlayerStatEvent(const std::string& eventName);
  // The state followed at once by the local long time ("start10:15:30 AM").
  void NewStateEvent(const std::string& eventName);
  void StartAppStartUp();
  void EndAppStartUp();
  void OnApplicationPause(bool isPause);
  // The report as one JSON object; empty (with a crash-log report) when it
  // cannot be built.
  std::string GetReport();
  // The items oldest first, each followed by "-".
  static std::string GetEventQueue(const std::deque<std::string>& eventQueue);

  std::deque<std::string> StateEvents() const;
  std::deque<std::string> PlayerStatEvents() const;
  void Clear();  // a new run (tests)

 private:
  std::string BuildReport();

  mutable std::mutex lock_;  // guards the queues
  std::deque<std::string> stateEventQueue_, playerStatEventQueue_;
};

}  // namespace StandardModule

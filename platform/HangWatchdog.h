#pragma once
#include <memory>
#include <string>

#include "engine/Clock.h"

namespace platform {

// Stand-in for the phone's hang watchdog: a thread of its own that watches
// the main loop's heartbeat (`Beat`, once a frame) and, when no beat came for
// longer than the threshold, writes a report that the main loop picks up
// once it runs again. One stall gives one report; after `ReportSent` the
// next stall may give another.
class HangWatchdog {
 public:
  struct Settings {
    double thresholdSeconds = 5;
    double checkIntervalSeconds = 0.25;  // real time between two looks at the heartbeat
    // The time the heartbeat is measured on; empty: the engine's clock when
    // the watchdog is created (tests and the headless runner use a fake one).
    std::shared_ptr<const engine::Clock> clock;
  };
  static Settings& settings();  // read by Create

  static void Create();  // the thread, not yet watching
  static void Start();   // watches from now on; the start counts as a beat
  static void Stop();
  static void Beat();
  static std::string GetReport();  // empty while no hang was found
  static void ReportSent();
  // The next beat stalls until the watchdog has reported it.
  static void GenerateHangOnMainThreadTest();

  static bool IsWatching();
  // Blocks the caller until the watchdog has looked at the heartbeat once
  // more, at most `realSeconds`: a stalled frame in a test waits on it. True
  // when a report is waiting then.
  static bool WaitForNextLook(double realSeconds);
  // Ends the thread (tests; at exit it ends by itself).
  static void Destroy();
};

}  // namespace platform

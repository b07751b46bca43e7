/*
 * Runs a thread that compares the time of the last heartbeat with a clock and writes one report
 * per stall. Create copies the settings and starts the thread, Start arms it, Beat moves the
 * heartbeat on, and the main loop fetches the report with GetReport and clears it with ReportSent.
 * One mutex guards the state shared with the thread; `wake` signals the thread and `looked`
 * signals those waiting for it. The thread object itself is handled outside the mutex, so Create
 * and Destroy belong on one thread.
 */
#include "platform/HangWatchdog.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <utility>
#include <thread>

namespace platform {
namespace {

using Seconds = std::chrono::duration<double>;

struct Watchdog {
  std::mutex lock;
  std::condition_variable wake;      // the thread: quit, a simulated hang, new settings
  std::condition_variable looked;    // waiters for a look at the heartbeat
  std::thread thread;
  HangWatchdog::Settings settings;
  std::shared_ptr<const engine::Clock> clock;
  bool quit = false;
  bool watching = false;
  bool simulate = false;  // the next beat stalls
  bool forced = false;    // the main loop stalls on purpose until the next look: report at once
  // The beat count identifies a stall: a report stores it in reportedBeat, and no other report
  // follows until a new beat changes it. The start value ~0 stands for no beat reported.
  unsigned long long beats = 0, reportedBeat = ~0ULL;
  unsigned long long looks = 0;
  double lastBeat = 0;
  std::string report;

  // Joins the thread at exit, since destroying a joinable std::thread terminates the program.
  ~Watchdog() { End(); }

  double Now() const { return clock->MonotonicSeconds(); }

  void Run() {
    std::unique_lock guard(lock);
    while (!quit) {
      // A timeout leads to a routine look; quit or a forced stall ends the wait early. The lock is
      // free during the wait, so beats can come in.
      wake.wait_for(guard, Seconds(settings.checkIntervalSeconds), [this] { return quit || forced; });
      if (quit) break;
      Look();
      ++looks;
      looked.notify_all();
    }
  }

  void Look() {
    // Cleared ahead of the early returns, because a stalled Beat waits for this flag to fall.
    bool simulated = std::exchange(forced, false);
    if (!watching || !report.empty() || reportedBeat == beats) return;
    double stalled = Now() - lastBeat;
    // With a limit of 5 s, a gap of exactly 5 s gives no report and 5.01 s does. A simulated stall
    // skips the limit.
    if (!simulated && stalled <= settings.thresholdSeconds) return;
    char text[160];
    std::snprintf(text, sizeof text,
                  "Application not responding: the main loop gave no heartbeat for %.2f s (limit %.2f s)%s", stalled,
                  settings.thresholdSeconds, simulated ? ", simulated" : "");
    report = text;
    reportedBeat = beats;
  }

  void End() {
    {
      std::lock_guard guard(lock);
      quit = true;
    }
    // The lock is released before the join because the thread needs it to see `quit` and leave.
    // `quit` is reset afterwards so that Create can start a new thread.
    wake.notify_all();
    if (thread.joinable()) thread.join();
    std::lock_guard guard(lock);
    quit = false;
    watching = false;
  }
};

Watchdog& TheWatchdog() {
  static Watchdog w;
  return w;
}

HangWatchdog::Settings& PendingSettings() {
  static HangWatchdog::Settings s;
  return s;
}

}  // namespace

HangWatchdog::Settings& HangWatchdog::settings() { return PendingSettings(); }

void HangWatchdog::Create() {
  Watchdog& w = TheWatchdog();
  {
    std::lock_guard guard(w.lock);
    w.settings = PendingSettings();
    w.clock = w.settings.clock ? w.settings.clock : engine::CurrentClockShared();
    w.report.clear();
    w.reportedBeat = ~0ULL;
  }
  w.wake.notify_all();
  // Calling Create again while the thread runs only renews its settings and clock and drops the
  // old report.
  if (!w.thread.joinable()) w.thread = std::thread([&w] { w.Run(); });
}

void HangWatchdog::Start() {
  Watchdog& w = TheWatchdog();
  std::lock_guard guard(w.lock);
  if (!w.clock) return;  // not created
  w.watching = true;
  ++w.beats;
  w.lastBeat = w.Now();
}

void HangWatchdog::Stop() {
  Watchdog& w = TheWatchdog();
  std::lock_guard guard(w.lock);
  w.watching = false;
}

void HangWatchdog::Beat() {
  Watchdog& w = TheWatchdog();
  bool stall = false;
  {
    std::lock_guard guard(w.lock);
    if (!w.watching) return;
    // The request is used up by one beat, but stays pending while the watchdog is not watching.
    stall = std::exchange(w.simulate, false);
    w.forced = stall;
  }
  std::unique_lock guard(w.lock);
  if (stall) {
    w.wake.notify_all();
    // Waiting frees the lock for the thread's look. The heartbeat is renewed only afterwards, so
    // the report measures from the previous beat.
    w.looked.wait(guard, [&w] { return !w.forced || w.quit; });
  }
  ++w.beats;
  w.lastBeat = w.Now();
}

std::string HangWatchdog::GetReport() {
  Watchdog& w = TheWatchdog();
  std::lock_guard guard(w.lock);
  return w.report;
}

void HangWatchdog::ReportSent() {
  Watchdog& w = TheWatchdog();
  std::lock_guard guard(w.lock);
  w.report.clear();
}

void HangWatchdog::GenerateHangOnMainThreadTest() {
  Watchdog& w = TheWatchdog();
  std::lock_guard guard(w.lock);
  w.simulate = true;
}

bool HangWatchdog::IsWatching() {
  Watchdog& w = TheWatchdog();
  std::lock_guard guard(w.lock);
  return w.watching;
}

bool HangWatchdog::WaitForNextLook(double realSeconds) {
  Watchdog& w = TheWatchdog();
  std::unique_lock guard(w.lock);
  // Comparing look counts keeps an earlier look or a spurious wakeup from ending the wait.
  unsigned long long seen = w.looks;
  w.looked.wait_for(guard, Seconds(realSeconds), [&] { return w.looks > seen; });
  return !w.report.empty();
}

void HangWatchdog::Destroy() {
  Watchdog& w = TheWatchdog();
  // The thread must have ended before the clock is released, since its looks read the time from
  // it.
  w.End();
  std::lock_guard guard(w.lock);
  w.clock.reset();
  w.report.clear();
  w.simulate = w.forced = false;
}

}  // namespace platform

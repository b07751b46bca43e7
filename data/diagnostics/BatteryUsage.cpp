/*
 * Takes a battery sample when it is polled and at least 10 seconds have passed, and uses the
 * number of stored samples as the clock for its events. LogNewUpdate adds the sample and hands the
 * new queue size and drains to LogEventIfNecessary, which sends at four sizes and returns at any
 * other. The queue and the last sample time live in one static state that all calls share.
 */
#include "data/diagnostics/BatteryUsage.h"

#include <memory>
#include <optional>

#include "core/utils/NumberText.h"
#include "data/analytics/PlayerStat.h"
#include "engine/Application.h"
#include "engine/Time.h"

namespace StandardModule {
namespace {

struct State {
  // One more than 540, the last size that sends an event: the queue goes on to 541 and stays
  // there, so the 90-minute event goes out once. With a cap of 540 it would go out again with each
  // further sample.
  BatterySamples updateQueue{541};
  std::optional<float> timeSinceLastUpdate;  // the run time of the last sample
};

State& state() {
  static State s;
  return s;
}

}  // namespace

std::array<float, 4> BatteryUsage::LogNewUpdate() {
  State& s = state();
  float now = engine::Time::realtimeSinceStartup();
  // The first call gets an age of 0 and returns zeros, so the first sample is taken 10 seconds or
  // more after it.
  if (!s.timeSinceLastUpdate) s.timeSinceLastUpdate = now;  // the class's first use
  if (now - *s.timeSinceLastUpdate < 10) return {0, 0, 0, 0};
  BatteryDrains d = s.updateQueue.Add(now, engine::SystemInfo::batteryLevel());
  LogEventIfNecessary(s.updateQueue.size(), d.u15, d.u30, d.u60, d.u90);
  s.timeSinceLastUpdate = now;
  return {d.u15, d.u30, d.u60, d.u90};
}

void BatteryUsage::LogEventIfNecessary(size_t loggedEvents, float u15, float u30, float u60, float u90) {
  float value = 0;
  switch (loggedEvents) {
    case 90: value = u15; break;
    case 180: value = u30; break;
    case 360: value = u60; break;
    case 540: value = u90; break;
    default: return;
  }
  using standardmodules::Utils::ShortestText;
  auto stat = std::make_shared<PlayerStat>(true);
  stat->counter = "battery level";
  // Samples to minutes at six a minute: 90 / 6 gives "15", 540 / 6 gives "90".
  stat->type = std::to_string(loggedEvents / 6);
  stat->type_2 = ShortestText(value);
  stat->game_mode = std::to_string(engine::Application::targetFrameRate());
  stat->game_mode_2 = ShortestText(engine::SystemInfo::batteryLevel());
  stat->SanityCheckValues();
  stat->SendEvent("Tutorial Complete", false);
}

void BatteryUsage::Reset() { state() = State{}; }

}  // namespace StandardModule

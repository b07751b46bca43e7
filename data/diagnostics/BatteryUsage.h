#pragma once
#include <array>

#include "data/diagnostics/BatteryDrain.h"

namespace StandardModule {

// Samples the battery every 10 seconds of run time and sends the drain as an
// analytics event after 15, 30, 60 and 90 minutes of samples. Nothing calls
// it yet.
class BatteryUsage {
 public:
  // The four drains (15, 30, 60, 90 minutes); zeros when the last sample is
  // less than 10 seconds old.
  static std::array<float, 4> LogNewUpdate();
  static void LogEventIfNecessary(size_t loggedEvents, float u15, float u30, float u60, float u90);
  static void Reset();  // a new run (tests)
};

}  // namespace StandardModule

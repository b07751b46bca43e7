/*
 * Keeps a capped queue of battery levels in the order they were added and works out the drops of
 * all windows afresh from it with each sample.
 */
#include "data/diagnostics/BatteryDrain.h"

namespace StandardModule {

BatteryDrains BatterySamples::Add(float now, float level) {
  samples_.emplace_back(now, level);
  if (samples_.size() > maxSamples_) samples_.pop_front();
  BatteryDrains d;
  for (size_t i = 1; i < samples_.size(); ++i) {
    // The windows nest by the newer sample's age: a drop 1000 seconds old counts for 30, 60 and 90
    // minutes but not for 15.
    float drop = samples_[i - 1].second - samples_[i].second;
    float age = now - samples_[i].first;
    if (age <= 3600) d.u60 += drop;
    if (age <= 1800) d.u30 += drop;
    if (age <= 900) d.u15 += drop;
    if (age <= 5400) d.u90 += drop;
  }
  return d;
}

}  // namespace StandardModule

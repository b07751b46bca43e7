#pragma once
#include <cstddef>
#include <deque>
#include <utility>

namespace StandardModule {

// The battery drop over the last 15, 30, 60 and 90 minutes, from level
// samples (run time in seconds, level 0 to 1). A rising level (charging)
// counts as a negative drop.
struct BatteryDrains {
  float u15 = 0, u30 = 0, u60 = 0, u90 = 0;
};

class BatterySamples {
 public:
  explicit BatterySamples(size_t maxSamples) : maxSamples_(maxSamples) {}
  // Adds a sample (the oldest goes beyond the cap) and sums the drops by age.
  BatteryDrains Add(float now, float level);
  size_t size() const { return samples_.size(); }

 private:
  size_t maxSamples_;
  std::deque<std::pair<float, float>> samples_;
};

}  // namespace StandardModule

/*
 * Floors fractions to whole percents and gives the remainder to one entry.
 */
#include "core/utils/ListExtension.h"

#include <cmath>

std::vector<int32_t> ListExtension::FloorAsPercentsWithoutDeficit(std::span<const float> raw,
                                                                   bool allowZeroPercentIncrement) {
  if (raw.empty()) throw std::out_of_range("raw is empty: no entry can take the deficit");
  std::vector<int32_t> percents;
  percents.reserve(raw.size());
  int32_t sum = 0;
  size_t chosen = 0;
  for (size_t i = 0; i < raw.size(); ++i) {
    auto p = static_cast<int32_t>(std::floor(raw[i] * 100.0f));
    percents.push_back(p);
    sum += p;
    bool eligible = allowZeroPercentIncrement ? p >= 0 : p > 0;
    // The strict comparison keeps the earlier entry on a tie.
    if (i > 0 && eligible && p < percents[chosen]) chosen = i;
  }
  // For 0.5, 0.375 and 0.125 the floors 50, 37 and 12 sum to 99, so the last becomes 13.
  percents[chosen] += 100 - sum;
  return percents;
}

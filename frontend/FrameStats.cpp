/*
 * Collects frame times and works out the figures on request from the full history, with a capped
 * window of the latest times kept beside it. Without frames the figures are 0.
 */
#include "frontend/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace frontend {

void FrameStats::Add(double ms) {
  all_.push_back(ms);
  recent_.push_back(ms);
  if (recent_.size() > kRecent) recent_.erase(recent_.begin());
}

double FrameStats::Percentile(double p) const {
  if (all_.empty()) return 0;
  std::vector<double> sorted = all_;
  std::sort(sorted.begin(), sorted.end());
  // Interpolates between neighbours: for 10, 20, 30, 40 the median's rank is 1.5, giving 25.
  double rank = std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size() - 1);
  auto lo = static_cast<size_t>(std::floor(rank));
  // At the top rank there is no next value, so the last one stands in for it.
  size_t hi = std::min(lo + 1, sorted.size() - 1);
  return sorted[lo] + (sorted[hi] - sorted[lo]) * (rank - static_cast<double>(lo));
}

double FrameStats::Mean() const {
  return all_.empty() ? 0 : std::accumulate(all_.begin(), all_.end(), 0.0) / static_cast<double>(all_.size());
}

double FrameStats::Max() const { return all_.empty() ? 0 : *std::max_element(all_.begin(), all_.end()); }

std::string FrameStats::Summary() const {
  char line[160];
  std::snprintf(line, sizeof line, "frames=%zu median=%.2fms p95=%.2fms max=%.2fms mean=%.2fms", count(),
                Percentile(50), Percentile(95), Max(), Mean());
  return line;
}

}  // namespace frontend

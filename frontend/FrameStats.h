#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace frontend {

// Frame times in milliseconds: the whole run for the exit summary and the
// latest ones for the on-screen graph.
class FrameStats {
 public:
  static constexpr size_t kRecent = 120;

  void Add(double milliseconds);
  size_t count() const { return all_.size(); }
  double Percentile(double p) const;  // 0..100; 0 when empty
  double Mean() const;
  double Max() const;
  const std::vector<double>& recent() const { return recent_; }  // oldest first
  // "frames=N median=..ms p95=..ms max=..ms mean=..ms"
  std::string Summary() const;

 private:
  std::vector<double> all_;
  std::vector<double> recent_;
};

}  // namespace frontend

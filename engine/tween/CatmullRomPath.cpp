/*
 * Evaluates a smooth curve through the given points by travelled distance. The constructor samples
 * each segment and stores running chord lengths; PointAt searches that table to turn a share of
 * the length into a segment and a local parameter for Segment. Both must number the samples alike.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kSamplesPerSegment = 16;
}

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points) : points_(std::move(points)) {
  if (points_.size() < 2) return;
  size_t samples = (points_.size() - 1) * kSamplesPerSegment;
  lengths_.reserve(samples + 1);
  lengths_.push_back(0);
  Vector3 previous = points_.front();
  for (size_t s = 1; s <= samples; ++s) {
    // Sample 16 closes segment 0 at u = 1 rather than opening segment 1, so the last sample needs
    // no segment beyond the end.
    Vector3 p = Segment((s - 1) / kSamplesPerSegment, static_cast<float>((s - 1) % kSamplesPerSegment + 1) / kSamplesPerSegment);
    lengths_.push_back(lengths_.back() + Vector3::Distance(previous, p));
    previous = p;
  }
}

Vector3 CatmullRomPath::Segment(size_t i, float u) const {
  size_t last = points_.size() - 1;
  Vector3 p1 = points_[i], p2 = points_[std::min(i + 1, last)];
  // A missing neighbour at either end is mirrored: points 0 and 10 give -10 before the first.
  Vector3 p0 = i > 0 ? points_[i - 1] : p1 * 2 - p2;
  Vector3 p3 = i + 2 <= last ? points_[i + 2] : p2 * 2 - p1;
  float u2 = u * u, u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

Vector3 CatmullRomPath::PointAt(float t) const {
  if (points_.empty()) return {};
  if (points_.size() == 1 || length() <= 0) return points_.front();
  float target = std::clamp(t, 0.0f, 1.0f) * length();
  auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
  // A target of 0 finds index 0; starting at 1 keeps s - 1 valid.
  size_t s = std::max<size_t>(1, static_cast<size_t>(it - lengths_.begin()));
  s = std::min(s, lengths_.size() - 1);
  float span = lengths_[s] - lengths_[s - 1];
  float within = span > 0 ? (target - lengths_[s - 1]) / span : 0;
  // For s = 18 and within 0.5 this is 1.5 / 16, in segment 1.
  float u = (static_cast<float>((s - 1) % kSamplesPerSegment) + within) / kSamplesPerSegment;
  return Segment((s - 1) / kSamplesPerSegment, u);
}

}  // namespace engine

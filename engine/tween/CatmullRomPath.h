#pragma once
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// A Catmull-Rom curve through every point, walked at constant speed.
class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  explicit CatmullRomPath(std::vector<Vector3> points);

  // t in 0..1 (clamped) along the curve's length.
  Vector3 PointAt(float t) const;
  float length() const { return lengths_.empty() ? 0 : lengths_.back(); }

 private:
  Vector3 Segment(size_t i, float u) const;

  std::vector<Vector3> points_;
  std::vector<float> lengths_;  // arc length at each sample
};

}  // namespace engine

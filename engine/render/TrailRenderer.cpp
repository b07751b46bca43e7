/*
 * Records where its object has been as a list of timed points and gives the box around them.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

void TrailRenderer::LateUpdate() {
  double now = Time::timeAsDouble();
  // Runs before the early return, so a trail that stops emitting still fades; with a time of 0 it
  // empties the list.
  std::erase_if(points_, [&](const Point& p) { return now - p.time >= time_; });
  if (!emitting_ || time_ <= 0 || !transform()) return;
  Vector3 here = transform()->position();
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance_)
    points_.push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
  if (points_.empty()) return Bounds(transform() ? transform()->position() : Vector3{}, Vector3::zero());
  Bounds b(points_.front().position, Vector3::zero());
  for (const Point& p : points_) b.Encapsulate(p.position);
  return b;
}

}  // namespace engine
